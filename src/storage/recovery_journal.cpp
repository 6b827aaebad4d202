/*
 * Queues each write and removal of a journal file on a private pool held to one thread, so the
 * jobs run one at a time in the order they were started. A failed write is passed back to the
 * journal's own thread and reported there as writeFailed.
 */
#include "storage/recovery_journal.h"

#include "storage/recovery_folder.h"

#include <QFile>

namespace surimaru {

RecoveryJournal::RecoveryJournal(const QString &folder, const QString &session, QObject *parent)
    : QObject(parent)
    , m_folder(folder)
    , m_session(session)
{
    m_worker.setMaxThreadCount(1);
    // The thread waits for the next edit instead of ending after each write.
    m_worker.setExpiryTimeout(-1);
}

RecoveryJournal::~RecoveryJournal()
{
    waitForDone();
}

QString RecoveryJournal::newFileName()
{
    // The counter rises on every call, so a name is never handed out twice in one journal: the
    // third call gives "<session>-3.journal".
    return QStringLiteral("%1-%2%3").arg(m_session).arg(++m_lastNumber).arg(QLatin1StringView(kJournalSuffix));
}

void RecoveryJournal::write(const QString &fileName, const RecoveryRecord &record)
{
    m_worker.start([this, fileName, record] {
        QString failure = makeRecoveryFolder(m_folder);
        if (failure.isEmpty())
            failure = writeFileAtomically(m_folder + u'/' + fileName, serializeRecoveryRecord(record));
        if (!failure.isEmpty())
            QMetaObject::invokeMethod(this, [this, fileName, failure] { emit writeFailed(fileName, failure); },
                                      Qt::QueuedConnection);
    });
}

void RecoveryJournal::remove(const QString &fileName)
{
    m_worker.start([path = m_folder + u'/' + fileName] { QFile::remove(path); });
}

void RecoveryJournal::waitForDone()
{
    m_worker.waitForDone();
}

} // namespace surimaru
