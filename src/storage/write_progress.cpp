#include "storage/write_progress.h"

#include "storage/document_file.h"

#include <algorithm>
#include <cerrno>

namespace surimaru {

int writeAllBytes(int fd, const QByteArray &bytes, WriteProgress &progress)
{
    // A slice is written in a few milliseconds, so a stop is honoured at once.
    constexpr qsizetype kSlice = 1 << 20;
    const qsizetype total = bytes.size();
    for (qsizetype done = 0; done < total;) {
        const qsizetype size = std::min(kSlice, total - done);
        if (int error = writeAllBytes(fd, QByteArray::fromRawData(bytes.constData() + done, size)))
            return error;
        done += size;
        if (!progress.written(done, total))
            return ECANCELED;
    }
    return 0;
}

} // namespace surimaru
