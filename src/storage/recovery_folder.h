#pragma once

#include "storage/recovery_record.h"

#include <QList>
#include <QString>

namespace surimaru {

// $XDG_STATE_HOME/surimaru/recovery, or ~/.local/state/surimaru/recovery.
QString defaultRecoveryFolder();

// Makes the folder (private to the user) if it is missing, and checks it as
// checkRecoveryFolder does. Returns the empty text on success, otherwise the
// reason in Japanese.
QString makeRecoveryFolder(const QString &folder);

// Keeps an existing folder private: one of the user's own that others may
// enter is closed to them (0700); one of another user is refused, as others
// could read, remove or plant recovery files there. A missing folder is
// fine. Returns the empty text on success, otherwise the reason in Japanese.
QString checkRecoveryFolder(const QString &folder);

// Whether the file is a regular file of the user's own: only such a file is
// read as a recovery file.
bool isOwnRecoveryFile(const QString &path);

// Writes bytes to path so that path holds either its old content or all of
// the new bytes: a new file beside it is written, flushed to the disk and
// renamed over it. Returns the empty text on success, otherwise the reason.
QString writeFileAtomically(const QString &path, const QByteArray &bytes);

// File names in the recovery folder. Documents are "<session>-<n>.journal";
// an in-place save leaves "<id>.inplace" and its old bytes in "<id>.old".
inline constexpr char kJournalSuffix[] = ".journal";
inline constexpr char kInPlaceSuffix[] = ".inplace";
inline constexpr char kBackupSuffix[] = ".old";

// A name that tells this run's files from those of earlier runs.
QString newRecoverySession();

struct StoredRecoveryRecord {
    QString fileName;           // within the recovery folder
    RecoveryRecord record;
};

struct DamagedRecoveryFile {
    QString fileName;
    QString problem;            // in Japanese
};

struct RecoveryScan {
    QList<StoredRecoveryRecord> records;    // oldest first
    QList<DamagedRecoveryFile> damaged;
};

// Reads what earlier runs left in the folder: every journal not of the given
// session and every interrupted in-place save. Clears what is of no use any
// more: half-written temporary files and backups whose save had completed.
RecoveryScan scanRecoveryFolder(const QString &folder, const QString &ownSession);

// The interrupted in-place saves of one file.
QList<StoredRecoveryRecord> interruptedSavesOf(const QString &folder, const QString &filePath);

// Moves a damaged file into the "damaged" folder below, where it stays for
// the user to look at but is not reported again. Returns the new path (the
// old one when that folder is not the user's own).
QString setAsideDamagedFile(const QString &folder, const QString &fileName);

// Removes a record's file and, for an in-place save, its backup.
void removeRecoveryRecord(const QString &folder, const StoredRecoveryRecord &stored);

// Keeps an in-place save recoverable. Before the file is touched, the old
// bytes and the record of the save (with the new bytes) are complete on disk
// in the recovery folder; finish() removes both once the file is complete.
class InPlaceSaveRecord {
public:
    // Returns the empty text on success, otherwise the reason in Japanese.
    QString begin(const QString &folder, const QString &filePath, const QByteArray &oldBytes,
                  const QByteArray &newBytes);
    void finish();

private:
    QString m_folder;
    QString m_id;
};

} // namespace surimaru
