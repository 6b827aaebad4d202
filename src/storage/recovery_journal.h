#pragma once

#include "storage/recovery_record.h"

#include <QObject>
#include <QThreadPool>

namespace surimaru {

// Writes recovery files off the typing path. Every write and removal runs,
// in the order asked, on one worker thread of its own, so a later removal
// never races an earlier write of the same file. The record is handed over
// whole: QString shares its text, so the copy costs nothing until the
// document changes again.
class RecoveryJournal : public QObject {
    Q_OBJECT
public:
    RecoveryJournal(const QString &folder, const QString &session, QObject *parent = nullptr);
    // Waits for the writes still queued: they hold the user's text.
    ~RecoveryJournal() override;

    QString folder() const { return m_folder; }
    QString session() const { return m_session; }

    // A file name, unique in this run, for one document's journal.
    QString newFileName();

    // Replaces the file with the record, atomically.
    void write(const QString &fileName, const RecoveryRecord &record);
    // Removes the file, if it exists.
    void remove(const QString &fileName);
    // Blocks until every queued write and removal is done.
    void waitForDone();

signals:
    // A write failed (emitted in the thread that owns the journal).
    void writeFailed(const QString &fileName, const QString &reason);

private:
    QString m_folder;
    QString m_session;
    int m_lastNumber = 0;
    QThreadPool m_worker;
};

} // namespace surimaru
