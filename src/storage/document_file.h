#pragma once

#include "storage/recovery_folder.h"
#include "storage/text_encoding.h"
#include "storage/write_progress.h"

#include <QString>
#include <optional>

namespace surimaru {

struct ReadOutcome {
    enum Status { Read, Missing, Failed, NotText };
    Status status = Failed;
    DecodedDocument document;   // when Read
    QString reason;             // when Failed: why, in Japanese
};

// Reads a whole document file. Never blocks on a FIFO or device: anything but
// a regular file is refused. Given an encoding, the bytes are decoded in it
// alone (NotText when they are not valid in it); otherwise it is detected.
ReadOutcome readDocumentFile(const QString &path, std::optional<Encoding> encoding = std::nullopt);

// Writes bytes to path so that the old file is either left as it was or
// replaced whole. Writes through symbolic links to their target (but not
// through another user's link in a sticky folder that everyone may write
// to, as the kernel's protected-symlink rule says), keeps the file's
// permissions and owner, refuses anything but a regular file.

// A file that has to be written in place (it has several hard links, or its
// folder takes no new file) is first copied to the recovery folder, so that
// a kill during the write can be recovered from.
// Returns the empty text on success, otherwise the reason in Japanese.
QString writeFileSafely(const QString &path, const QByteArray &bytes,
                        const QString &recoveryFolder = defaultRecoveryFolder());
// The same, telling progress how far the write has come. Progress may stop
// it until the new file takes the old one's place: the old file then stays
// as it was and no new file is left. A file written in place is written
// whole once begun (its old bytes would otherwise have to be put back).
QString writeFileSafely(const QString &path, const QByteArray &bytes, const QString &recoveryFolder,
                        WriteProgress &progress);

// Writes all bytes to an open file descriptor, going on after signals.
// Returns 0, or the errno of the failing write.
int writeAllBytes(int fd, const QByteArray &bytes);

// A Japanese sentence for an errno value.
QString describeError(int error);

} // namespace surimaru
