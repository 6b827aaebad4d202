#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QTimer;

namespace surimaru {

class DocumentWindow;
class RecoveryJournal;

// When a document's recovery file is written after an edit.
struct JournalTiming {
    int quietMs = 2000;      // from the last edit, once the user pauses
    int longestMs = 20000;   // at the latest from the first unwritten edit,
                             // so that a long stretch of typing is kept too
};

// Keeps a recovery file for every document with unsaved changes: written a
// short, fixed time after the last edit, removed when the document is saved
// or closed.
class DocumentJournal : public QObject {
    Q_OBJECT
public:
    // The time from the last edit to the write.
    static constexpr int kQuietMs = JournalTiming{}.quietMs;

    DocumentJournal(RecoveryJournal &journal, QObject *parent = nullptr, JournalTiming timing = {});

    void watch(DocumentWindow *document);
    // Writes the document's journal now (a restored document).
    void writeNow(DocumentWindow *document);
    // The document's text is on disk in its own file: the journal goes.
    void documentSaved(DocumentWindow *document);

    RecoveryJournal &journal() const { return m_journal; }

private:
    struct Entry {
        QTimer *timer = nullptr;      // restarted by every edit
        QTimer *deadline = nullptr;   // started by the first unwritten edit
        QString fileName;
        bool written = false;
    };

    void onQuiet(DocumentWindow *document);
    void forget(DocumentWindow *document);

    RecoveryJournal &m_journal;
    JournalTiming m_timing;
    QHash<DocumentWindow *, Entry> m_entries;
};

} // namespace surimaru
