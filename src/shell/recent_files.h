#pragma once

#include <QObject>
#include <QStringList>

class QMenu;

namespace surimaru {

class SystemDialogs;

// The files last opened or saved, newest first, at most ten, kept in a small
// text file (one path a line) that is rewritten whole after each change.
class RecentFiles {
public:
    static constexpr int kMaxCount = 10;

    explicit RecentFiles(const QString &storeFile = defaultStoreFile());

    const QStringList &paths() const { return m_paths; }
    // Puts path first (moving it there if listed already) and saves the list.
    void add(const QString &path);
    void remove(const QString &path);

    QString storeFile() const { return m_storeFile; }
    // $XDG_STATE_HOME/surimaru/recent-files, or ~/.local/state/surimaru/...
    static QString defaultStoreFile();

private:
    void load();
    void save() const;

    QString m_storeFile;
    QStringList m_paths;
};

// Fills the 最近使ったファイル submenu from the list each time it opens. A
// chosen file that has gone is said to be missing and leaves the list;
// any other is handed to open.
class RecentFilesMenu : public QObject {
    Q_OBJECT
public:
    RecentFilesMenu(QMenu *menu, RecentFiles &files, SystemDialogs &dialogs, QWidget *dialogOwner);

    void fill();

signals:
    void openRequested(const QString &path);

private:
    void choose(const QString &path);

    QMenu *m_menu;
    RecentFiles &m_files;
    SystemDialogs &m_dialogs;
    QWidget *m_dialogOwner;
};

} // namespace surimaru
