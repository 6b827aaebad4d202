#include "shell/document_journal.h"

#include "files/recovery_journal.h"
#include "shell/document_window.h"

#include <QTimer>

namespace surimaru {

DocumentJournal::DocumentJournal(RecoveryJournal &journal, QObject *parent)
    : QObject(parent)
    , m_journal(journal)
{
}

void DocumentJournal::watch(DocumentWindow *document)
{
    Entry entry;
    entry.timer = new QTimer(this);
    entry.timer->setSingleShot(true);
    entry.timer->setInterval(kQuietMs);
    entry.fileName = m_journal.newFileName();
    QPointer<DocumentWindow> guarded(document);
    connect(entry.timer, &QTimer::timeout, this, [this, guarded] {
        if (guarded)
            onQuiet(guarded);
    });
    // Typing only restarts the timer: nothing else happens on the typing path.
    connect(document, &DocumentWindow::textEdited, entry.timer, qOverload<>(&QTimer::start));
    connect(document, &DocumentWindow::closed, this, &DocumentJournal::forget);
    connect(document, &QObject::destroyed, this, [this, document] {
        if (auto entry = m_entries.take(document); entry.timer)
            entry.timer->deleteLater();
    });
    m_entries.insert(document, entry);
}

void DocumentJournal::onQuiet(DocumentWindow *document)
{
    auto found = m_entries.find(document);
    if (found == m_entries.end())
        return;
    if (!document->isChanged()) {
        if (found->written)
            m_journal.remove(found->fileName);
        found->written = false;
        return;
    }
    RecoveryRecord record;
    record.caption = document->caption();
    record.filePath = document->isUntitled() ? QString() : document->caption();
    record.format = document->fileFormat();
    record.savedAt = QDateTime::currentDateTime();
    record.text = document->text();
    m_journal.write(found->fileName, record);
    found->written = true;
}

void DocumentJournal::writeNow(DocumentWindow *document)
{
    if (auto found = m_entries.find(document); found != m_entries.end())
        found->timer->stop();
    onQuiet(document);
}

void DocumentJournal::documentSaved(DocumentWindow *document)
{
    auto found = m_entries.find(document);
    if (found == m_entries.end())
        return;
    found->timer->stop();
    if (found->written)
        m_journal.remove(found->fileName);
    found->written = false;
}

void DocumentJournal::forget(DocumentWindow *document)
{
    documentSaved(document);
}

} // namespace surimaru
