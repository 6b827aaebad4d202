#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace surimaru {

// Told how far the write of a file has come; may stop it while the old file
// is still untouched.
class WriteProgress {
public:
    virtual ~WriteProgress() = default;
    // `done` of `total` bytes are written. Returns false to stop the write.
    virtual bool written(qint64 done, qint64 total) = 0;
};

// Writes all bytes to an open file descriptor a slice at a time, telling
// progress after each. Returns 0, the errno of the failing write, or
// ECANCELED when progress stopped it.
int writeAllBytes(int fd, const QByteArray &bytes, WriteProgress &progress);

} // namespace surimaru
