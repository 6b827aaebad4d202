/*
 * Runs the HTML check for the active document on a worker thread and shows the findings when it
 * ends. An HtmlCheckRun takes the document's text when it is built. start() may open a progress
 * dialog and then launches the thread, which writes m_messages and reports progress through the
 * progressed signal. When the thread finishes, finish() runs on the main thread, shows the results
 * unless the check was cancelled or the document has closed, and schedules the run's own deletion.
 * cancel() only sets the shared atomic flag and hides the dialog; the worker notices the flag and
 * returns early.
 */
#include "checking/html_check_command.h"

#include "checking/check_results_window.h"
#include "workspace/command_registry.h"
#include "workspace/document_window.h"
#include "workspace/workspace.h"

#include <QProgressDialog>
#include <QThread>

namespace surimaru {

void checkActiveDocument(Workspace &workspace)
{
    DocumentWindow *document = workspace.activeDocument();
    if (!document)
        return;
    // The run is parented to the dialog owner, so it is freed by its own deleteLater in finish()
    // or, failing that, together with its parent.
    auto *run = new HtmlCheckRun(workspace, document);
    run->start();
}

// The worker reads m_text, never the document, so later edits and a closed window do not reach it.
HtmlCheckRun::HtmlCheckRun(Workspace &workspace, DocumentWindow *document)
    : QObject(workspace.dialogOwner()), m_workspace(workspace), m_document(document), m_text(document->text())
{
    setObjectName(runName());
}

HtmlCheckRun::~HtmlCheckRun()
{
    // The main window closes while a check runs: stop it and wait, as the
    // worker reads this object.
    if (m_worker) {
        m_cancelled = true;
        // m_worker is a child of this object and is destroyed after this body; waiting first means
        // the QThread is never destroyed while its lambda still runs.
        m_worker->wait();
    }
    delete m_progress;
}

void HtmlCheckRun::start()
{
    // A text of 524288 characters or more gets the dialog; below that m_progress stays null and no
    // progress is shown.
    if (m_text.size() >= kTextShowingProgress) {
        m_progress = new QProgressDialog(QStringLiteral("HTML をチェックしています…"), QStringLiteral("キャンセル"),
                                         0, 1000, m_workspace.dialogOwner());
        m_progress->setObjectName(QStringLiteral("HtmlCheckProgress"));
        m_progress->setWindowTitle(QStringLiteral("HTML チェック"));
        m_progress->setWindowModality(Qt::WindowModal);
        // With auto reset and auto close off, a value of 1000 leaves the dialog up until finish()
        // or cancel() hides it; a minimum duration of 0 shows it at once.
        m_progress->setAutoReset(false);
        m_progress->setAutoClose(false);
        m_progress->setMinimumDuration(0);
        m_progress->setValue(0);
        connect(m_progress, &QProgressDialog::canceled, this, &HtmlCheckRun::cancel);
        // progressed is emitted on the worker thread, so this cross-thread connection is queued
        // and setValue runs on the main thread.
        connect(this, &HtmlCheckRun::progressed, m_progress, &QProgressDialog::setValue);
        m_progress->show();
    }

    // The lambda writes m_messages, which the main thread reads only in finish(), after the thread
    // has ended.
    m_worker = QThread::create([this] {
        m_messages = checkHtml(m_text, [this](int permille) { emit progressed(permille); }, m_cancelled);
    });
    m_worker->setParent(this);   // gone with the run even when it never finished
    m_worker->setObjectName(QStringLiteral("HTML check"));
    // finished reaches finish() on the main thread, where this object lives.
    connect(m_worker, &QThread::finished, this, &HtmlCheckRun::finish);
    m_worker->start();
}

void HtmlCheckRun::cancel()
{
    m_cancelled = true;
    if (m_progress) {
        // Progress still queued from the worker must not bring it back.
        disconnect(this, &HtmlCheckRun::progressed, m_progress, nullptr);
        m_progress->hide();
    }
}

void HtmlCheckRun::finish()
{
    // Waiting makes sure the thread has fully returned before its QThread is deleted.
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    if (m_progress)
        m_progress->hide();

    // The check may return nothing when cancelled; a cancel that arrives after the worker ended
    // leaves messages that are still dropped; a closed window has turned m_document null.
    if (m_messages && !m_cancelled && m_document) {
        CheckResultsWindow *results = resultsWindowOf(m_workspace.dialogOwner());
        results->showResults(m_document, *m_messages);
        results->show();
        results->raise();
        results->activateWindow();
    }
    deleteLater();
}

void installHtmlCheck(Workspace &workspace, CommandRegistry &commands)
{
    // The window handed in is ignored; the check always takes the workspace's active document.
    commands.addForDocument(ids::EditHtmlCheck, [&workspace](DocumentWindow &) { checkActiveDocument(workspace); });
}

} // namespace surimaru
