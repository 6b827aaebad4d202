#include "storage/disk_snapshot.h"

#include "storage/document_file.h"

#include <QFile>
#include <QHashFunctions>
#include <algorithm>
#include <new>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace surimaru {

namespace {

// The coarsest step in which file systems we meet keep times (FAT keeps
// two seconds). A write within one step of the recorded time may leave every
// time stamp as it was; only the bytes show it then.
constexpr qint64 kTimestampStepNs = 2'000'000'000;

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

qint64 nowNs()
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// The hash is only compared with another one of this run or, through a
// recovery journal, of a later run, to notice a change that left size and
// times alone; nobody forges it. Qt's 64-bit hash serves that and is some
// twenty times faster than a digest on a 5 MB file. With the seed 0 it is the
// same in every run; should a later Qt hash otherwise, a file only compares
// as changed and the save asks first.
size_t hashOf(const QByteArray &bytes)
{
    return qHashBits(bytes.constData(), size_t(bytes.size()), 0);
}

// The hash of a regular file's bytes, or nothing when it cannot be read.
// O_NONBLOCK: a FIFO put in the file's place must not hang the program. A
// file too large to be opened is not read either: no document holds it.
std::optional<size_t> hashOfFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMaxDocumentFileBytes)
        return std::nullopt;
    try {
        QByteArray bytes;
        if (readUpTo(fd, kMaxDocumentFileBytes, bytes) != 0)
            return std::nullopt;
        return hashOf(bytes);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
}

} // namespace

DiskSnapshot DiskSnapshot::ofFileState(const QString &path)
{
    DiskSnapshot snapshot;
    snapshot.m_recorded = true;
    // Taken before the file is looked at, so that the doubt below errs
    // towards reading the bytes.
    snapshot.m_recordedNs = nowNs();
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return snapshot;
    snapshot.m_exists = true;
    snapshot.m_device = quint64(info.st_dev);
    snapshot.m_inode = quint64(info.st_ino);
    snapshot.m_size = qint64(info.st_size);
    snapshot.m_modifiedNs = nanoseconds(info.st_mtim);
    // A write moves the change time too, and no program can set it back.
    snapshot.m_changedNs = nanoseconds(info.st_ctim);
    return snapshot;
}

DiskSnapshot DiskSnapshot::ofFileChangedSince()
{
    DiskSnapshot snapshot;
    snapshot.m_recorded = true;
    snapshot.m_exists = true;
    snapshot.m_size = -1;   // no file has this size
    return snapshot;
}

QJsonObject DiskSnapshot::toJson() const
{
    if (!m_recorded)
        return {};
    // As decimal text: a JSON number keeps only 53 bits.
    const auto number = [](auto value) { return QString::number(value); };
    return {{QStringLiteral("exists"), m_exists},
            {QStringLiteral("device"), number(m_device)},
            {QStringLiteral("inode"), number(m_inode)},
            {QStringLiteral("size"), number(m_size)},
            {QStringLiteral("modifiedNs"), number(m_modifiedNs)},
            {QStringLiteral("changedNs"), number(m_changedNs)},
            {QStringLiteral("recordedNs"), number(m_recordedNs)},
            {QStringLiteral("hash"), number(quint64(m_hash))}};
}

std::optional<DiskSnapshot> DiskSnapshot::fromJson(const QJsonObject &json)
{
    bool ok = json[QStringLiteral("exists")].isBool();
    const auto unsignedNumber = [&](const char *key) {
        bool read = false;
        const quint64 value = json[QLatin1StringView(key)].toString().toULongLong(&read);
        ok = ok && read;
        return value;
    };
    const auto signedNumber = [&](const char *key) {
        bool read = false;
        const qint64 value = json[QLatin1StringView(key)].toString().toLongLong(&read);
        ok = ok && read;
        return value;
    };
    DiskSnapshot snapshot;
    snapshot.m_recorded = true;
    snapshot.m_exists = json[QStringLiteral("exists")].toBool();
    snapshot.m_device = unsignedNumber("device");
    snapshot.m_inode = unsignedNumber("inode");
    snapshot.m_size = signedNumber("size");
    snapshot.m_modifiedNs = signedNumber("modifiedNs");
    snapshot.m_changedNs = signedNumber("changedNs");
    snapshot.m_recordedNs = signedNumber("recordedNs");
    snapshot.m_hash = size_t(unsignedNumber("hash"));
    if (!ok)
        return std::nullopt;
    return snapshot;
}

DiskSnapshot DiskSnapshot::ofFile(const QString &path)
{
    DiskSnapshot snapshot = ofFileState(path);
    if (snapshot.m_exists)
        snapshot.m_hash = hashOfFile(path).value_or(0);
    return snapshot;
}

DiskSnapshot DiskSnapshot::ofWrittenFile(const QString &path, const QByteArray &bytes)
{
    DiskSnapshot snapshot = ofFileState(path);
    snapshot.m_hash = hashOf(bytes);
    return snapshot;
}

bool DiskSnapshot::sameFileState(const DiskSnapshot &other) const
{
    if (m_exists != other.m_exists)
        return false;
    return !m_exists
        || (m_device == other.m_device && m_inode == other.m_inode && m_size == other.m_size
            && m_modifiedNs == other.m_modifiedNs && m_changedNs == other.m_changedNs);
}

bool DiskSnapshot::mayHideAChange() const
{
    // The file was written within one time stamp step of the recording: a
    // later write in the same step would leave the same times behind.
    return std::max(m_modifiedNs, m_changedNs) >= m_recordedNs - kTimestampStepNs;
}

DiskChange DiskSnapshot::compareWithDisk(const QString &path)
{
    if (!m_recorded)
        return DiskChange::Unchanged;
    DiskSnapshot now = ofFileState(path);
    if (!now.m_exists)
        return m_exists ? DiskChange::Deleted : DiskChange::Unchanged;
    if (!m_exists || now.m_size != m_size)
        return DiskChange::Changed;
    if (sameFileState(now) && !mayHideAChange())
        return DiskChange::Unchanged;

    // In doubt: another time, another file in its place, or a recording too
    // close to the last write. The bytes decide.
    const std::optional<size_t> hash = hashOfFile(path);
    if (!hash || *hash != m_hash)
        return DiskChange::Changed;
    now.m_hash = m_hash;
    *this = now;
    return DiskChange::Unchanged;
}

} // namespace surimaru
