#pragma once

// The program's main window for benchmarks that run its commands: shown,
// with its settings, recovery folder and recent files in a temporary folder,
// every message answered at once.

#include "shell/main_window.h"
#include "workspace/document_window.h"
#include "workspace/system_dialogs.h"

#include <QApplication>
#include <QSize>
#include <QTemporaryDir>
#include <memory>

namespace surimaru::bench {

// Every message answered with its first button at once, as a user who has
// read it would; every file or other dialog cancelled.
class AnsweringDialogs final : public SystemDialogs {
public:
    QString openFileName(QWidget *, FileDialogState &) override { return {}; }
    QString saveFileName(QWidget *, FileDialogState &) override { return {}; }
    QString saveFileNameAndFormat(QWidget *, FileDialogState &, FileFormat &) override { return {}; }
    std::optional<QColor> color(QWidget *, const QColor &) override { return std::nullopt; }
    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon, const QString &, const QString &,
                                        QMessageBox::StandardButtons) override
    {
        return QMessageBox::Ok;
    }
    QList<RecoveryChoice> recoveryChoices(QWidget *, const QList<RecoveryListing> &) override { return {}; }
    bool pageSetup(QWidget *, QPrinter *) override { return false; }
    bool print(QWidget *, QPrinter *) override { return false; }
    void beep() override {}
};

// Closes every document without a question and deletes their windows.
inline void closeAllDocuments(MainWindow &window)
{
    for (DocumentWindow *document : window.documents())
        document->closeWithoutAsking();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct BenchWindow {
    // An empty size keeps the window's own.
    explicit BenchWindow(const QTemporaryDir &folder, QSize size = {})
    {
        MainWindowOptions options;
        options.settingsFile = folder.filePath(QStringLiteral("Data.ini"));
        options.recoveryFolder = folder.filePath(QStringLiteral("recovery"));
        options.recentFiles = folder.filePath(QStringLiteral("recent-files"));
        window = std::make_unique<MainWindow>(dialogs, options);
        if (!size.isEmpty())
            window->resize(size);
        window->show();
        QApplication::processEvents();
    }
    ~BenchWindow() { closeAllDocuments(*window); }

    AnsweringDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

} // namespace surimaru::bench
