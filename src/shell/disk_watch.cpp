#include "shell/disk_watch.h"

#include "files/disk_change_commands.h"
#include "workspace/document_window.h"
#include "shell/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QMdiArea>

namespace surimaru {

namespace {
constexpr int kSettleMilliseconds = 300;
}

DiskWatch::DiskWatch(MainWindow &window, DiskChangeCommands &commands)
    : QObject(&window)
    , m_window(window)
    , m_commands(commands)
    , m_watcher(this)
    , m_settle(this)
{
    setObjectName(QStringLiteral("DiskWatch"));
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        // While the user works elsewhere (another program, or a tool window
        // of this one), the notice waits for the main window's activation.
        if (m_window.isActiveWindow())
            noticeActiveDocument();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DiskWatch::onFileChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DiskWatch::onFolderChanged);
    connect(&commands, &DiskChangeCommands::fileRecorded, this, [this] {
        // Later: Save As names the document only after its file is written.
        QMetaObject::invokeMethod(this, &DiskWatch::watchOpenFiles, Qt::QueuedConnection);
    });
    connect(window.mdiArea(), &QMdiArea::subWindowActivated, this, &DiskWatch::noticeLater);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            noticeLater();
    });
    window.installEventFilter(this);
}

bool DiskWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::WindowActivate)
        noticeLater();
    return QObject::eventFilter(watched, event);
}

void DiskWatch::watchOpenFiles()
{
    QStringList wanted;
    for (DocumentWindow *document : m_window.documents()) {
        if (document->isUntitled() || !document->fileOnDisk().recorded.isRecorded())
            continue;
        const QFileInfo file(document->caption());
        // The folder shows a file that appears again after it was deleted.
        wanted << file.absolutePath();
        if (file.exists())
            wanted << document->caption();
    }
    wanted.removeDuplicates();
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    for (const QString &path : watched)
        if (!wanted.contains(path))
            m_watcher.removePath(path);
    for (const QString &path : wanted)
        if (!watched.contains(path))
            m_watcher.addPath(path);
}

void DiskWatch::rewatch(const QString &path)
{
    // A file replaced by renaming another over it is a new file: the watch
    // on the old one tells no more.
    m_watcher.removePath(path);
    if (QFileInfo::exists(path))
        m_watcher.addPath(path);
}

void DiskWatch::onFileChanged(const QString &path)
{
    rewatch(path);
    m_settle.start();
}

void DiskWatch::onFolderChanged(const QString &folder)
{
    // A document's file may have been created or renamed into the folder.
    for (DocumentWindow *document : m_window.documents()) {
        const QString path = document->caption();
        if (!document->isUntitled() && QFileInfo(path).absolutePath() == folder
            && !m_watcher.files().contains(path))
            rewatch(path);
    }
    m_settle.start();
}

void DiskWatch::noticeLater()
{
    // Queued: the notice is a modal box, not to be shown in the midst of
    // activating, opening or closing a window.
    QMetaObject::invokeMethod(this, &DiskWatch::noticeActiveDocument, Qt::QueuedConnection);
}

void DiskWatch::noticeActiveDocument()
{
    // A modal dialog of the program is open: the main window's activation
    // after it closes brings the notice.
    if (QApplication::activeModalWidget())
        return;
    // Activations follow closing a document too: its file is watched no more.
    watchOpenFiles();
    m_commands.noticeChanges(m_window.activeDocument());
}

} // namespace surimaru
