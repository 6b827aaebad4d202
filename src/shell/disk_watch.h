#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

namespace surimaru {

class DiskChangeCommands;
class MainWindow;

// Watches the files of the open documents and has the user told when one
// changed on disk: when the program or a document window becomes active,
// and, while the program is active, a moment after another program wrote.
class DiskWatch : public QObject {
    Q_OBJECT
public:
    DiskWatch(MainWindow &window, DiskChangeCommands &commands);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchOpenFiles();
    void rewatch(const QString &path);
    void onFileChanged(const QString &path);
    void onFolderChanged(const QString &folder);
    void noticeLater();
    void noticeActiveDocument();

    MainWindow &m_window;
    DiskChangeCommands &m_commands;
    QFileSystemWatcher m_watcher;
    // Another program may write a file in several steps: the notice waits
    // until the writes have been quiet a moment.
    QTimer m_settle;
};

} // namespace surimaru
