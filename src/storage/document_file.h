#pragma once

#include "storage/recovery_folder.h"
#include "storage/text_encoding.h"
#include "storage/write_progress.h"

#include <QString>
#include <optional>

namespace surimaru {

// The largest file that is opened: 256 MiB. What limits it is memory: the
// editor holds some 13 to 15 bytes for each byte of the file (measured on
// pages of short lines: 8 MiB took 105 MB at the peak of the open, 32 MiB
// 427 MB, 64 MiB 981 MB), so 256 MiB stays near 4 GB. On Linux memory
// running out mostly means the kernel killing the program with every
// unsaved document, not an error that can be told, so the limit must keep
// the peak well inside an ordinary machine. (The text, two bytes a
// character, and the editor's int positions would allow far more.)
// A larger file is refused at once, before anything is read.
inline constexpr qint64 kMaxDocumentFileBytes = qint64(256) << 20;

struct ReadOutcome {
    enum Status { Read, Missing, Failed, NotText };
    Status status = Failed;
    DecodedDocument document;   // when Read
    QString reason;             // when Failed: why, in Japanese
};

// Reads a whole document file. Never blocks on a FIFO or device: anything but
// a regular file is refused, and so is a file larger than
// kMaxDocumentFileBytes (or one that grows past it while it is read). Memory
// running out while the file is read and decoded is a failure, told. Given
// an encoding, the bytes are decoded in it alone (NotText when they are not
// valid in it); otherwise it is detected.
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

// Appends what is left of an open file to out, a bounded slice at a time.
// Returns 0, the errno of the failing read, or EFBIG as soon as the file has
// given more than limit bytes (it may have grown since its size was taken,
// and files in /proc tell no size at all).
int readUpTo(int fd, qint64 limit, QByteArray &out);

// Writes all bytes to an open file descriptor, going on after signals.
// Returns 0, or the errno of the failing write.
int writeAllBytes(int fd, const QByteArray &bytes);

// A Japanese sentence for an errno value.
QString describeError(int error);

} // namespace surimaru
