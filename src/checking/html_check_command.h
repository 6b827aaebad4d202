#pragma once

#include "checking/html_check.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <atomic>
#include <optional>

class QThread;

namespace surimaru {

class CommandRegistry;
class DocumentWindow;
class Workspace;

// The HTML check command: checks the active document's text with libtidy and
// lists the findings in the results window. The check runs on a worker
// thread, so the main window keeps repainting; a large page shows a progress
// dialog whose キャンセル stops the check and leaves everything as it was.
// Without an open document it does nothing.
void checkActiveDocument(Workspace &workspace);

// Registers the check as the command EditHtmlCheck.
void installHtmlCheck(Workspace &workspace, CommandRegistry &commands);

// Texts from this many characters up show the progress dialog at once;
// smaller ones are checked in a blink.
inline constexpr qsizetype kTextShowingProgress = 512 * 1024;

// One check of one document, from start to the results window. It lives as a
// child of the main window until its worker has finished.
class HtmlCheckRun : public QObject {
    Q_OBJECT
public:
    HtmlCheckRun(Workspace &workspace, DocumentWindow *document);
    ~HtmlCheckRun() override;

    // The name of a running check among the main window's children.
    static QString runName() { return QStringLiteral("HtmlCheckRun"); }

    void start();
    void cancel();

    QProgressDialog *progressDialog() const { return m_progress; }

signals:
    // From the worker thread, as the text is read.
    void progressed(int permille);

private:
    void finish();

    Workspace &m_workspace;
    QPointer<DocumentWindow> m_document;
    QString m_text;   // the copy the worker reads
    std::atomic_bool m_cancelled = false;
    std::optional<QList<CheckMessage>> m_messages;   // written by the worker
    QThread *m_worker = nullptr;
    QPointer<QProgressDialog> m_progress;
};

} // namespace surimaru
