/*
 * Keeps recovery copies of watched documents' unsaved text in a RecoveryJournal, written once
 * typing pauses. watch gives each document an entry with its own journal file name and two
 * single-shot timers; when either fires, onQuiet runs. onQuiet writes the current state if the
 * document has changes, or removes an earlier copy if it has none. documentSaved and forget stop
 * the timers and remove the copy, and writeNow runs onQuiet at once.
 */
#include "shell/document_journal.h"

#include "storage/recovery_journal.h"
#include "workspace/document_window.h"

#include <QTimer>

namespace surimaru {

DocumentJournal::DocumentJournal(RecoveryJournal &journal, QObject *parent, JournalTiming timing)
    : QObject(parent)
    , m_journal(journal)
    , m_timing(timing)
{
}

void DocumentJournal::watch(DocumentWindow *document)
{
    Entry entry;
    entry.timer = new QTimer(this);
    entry.timer->setSingleShot(true);
    // Each edit restarts this timer, so it fires only after typing has stopped for quietMs.
    entry.timer->setInterval(m_timing.quietMs);
    entry.deadline = new QTimer(this);
    entry.deadline->setSingleShot(true);
    // Only the first edit after an idle period starts this timer, and later edits do not restart
    // it. A copy is therefore written at most longestMs after that edit, even while typing
    // continues.
    entry.deadline->setInterval(m_timing.longestMs);
    entry.fileName = m_journal.newFileName();
    // A timeout that arrives after the document is destroyed does nothing.
    QPointer<DocumentWindow> guarded(document);
    for (QTimer *timer : {entry.timer, entry.deadline}) {
        connect(timer, &QTimer::timeout, this, [this, guarded] {
            if (guarded)
                onQuiet(guarded);
        });
    }
    // Typing only restarts a timer: nothing else happens on the typing path.
    connect(document, &DocumentWindow::textEdited, entry.timer, qOverload<>(&QTimer::start));
    QTimer *deadline = entry.deadline;
    connect(document, &DocumentWindow::textEdited, deadline, [deadline] {
        if (!deadline->isActive())
            deadline->start();
    });
    connect(document, &DocumentWindow::closed, this, &DocumentJournal::forget);
    connect(document, &QObject::destroyed, this, [this, document] {
        // The timers are deleted only if the document still had an entry.
        if (auto gone = m_entries.take(document); gone.timer) {
            gone.timer->deleteLater();
            gone.deadline->deleteLater();
        }
    });
    m_entries.insert(document, entry);
}

void DocumentJournal::onQuiet(DocumentWindow *document)
{
    auto found = m_entries.find(document);
    if (found == m_entries.end())
        return;
    found->timer->stop();
    found->deadline->stop();
    // An unchanged document, for example one with every edit undone, needs no copy, so any earlier
    // copy is removed.
    if (!document->isChanged()) {
        if (found->written)
            m_journal.remove(found->fileName);
        found->written = false;
        return;
    }
    RecoveryRecord record;
    record.caption = document->caption();
    // Untitled documents get an empty filePath; only their caption is recorded.
    record.filePath = document->isUntitled() ? QString() : document->caption();
    record.format = document->fileFormat();
    record.fileOnDisk = document->fileOnDisk().recorded;
    record.longLinesBroken = document->fileOnDisk().longLinesBroken;
    record.savedAt = QDateTime::currentDateTime();
    record.text = document->text();
    m_journal.write(found->fileName, record);
    // written records that a journal file exists, so later removals touch the journal only when
    // there is a file to remove.
    found->written = true;
}

void DocumentJournal::writeNow(DocumentWindow *document)
{
    onQuiet(document);
}

void DocumentJournal::documentSaved(DocumentWindow *document)
{
    auto found = m_entries.find(document);
    if (found == m_entries.end())
        return;
    found->timer->stop();
    found->deadline->stop();
    if (found->written)
        m_journal.remove(found->fileName);
    found->written = false;
}

void DocumentJournal::forget(DocumentWindow *document)
{
    documentSaved(document);
}

} // namespace surimaru
