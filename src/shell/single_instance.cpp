#include "shell/single_instance.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace surimaru {

namespace {

// A lock file younger than this may still be being written by an instance
// that is starting right now; an older one that names no process is left
// over from a crash.
constexpr qint64 kFreshLockMs = 5000;
// How long a fresh lock file that names no process is given to be written
// before it is taken over. QLockFile writes it right after creating it.
constexpr int kLockWritingMs = 1000;
constexpr int kRetryIntervalMs = 20;

bool namesAProcess(QLockFile &lock)
{
    qint64 pid = 0;
    QString hostName, appName;
    return lock.getLockInfo(&pid, &hostName, &appName);
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString SingleInstance::defaultLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/surimaru-%1.lock").arg(::getuid());
}

SingleInstance::SingleInstance(const QString &lockPath)
    : m_path(lockPath)
    , m_lock(std::make_unique<QLockFile>(lockPath))
{
    // A running instance never goes stale by age: only a lock whose process
    // has gone is taken over (QLockFile checks that itself).
    m_lock->setStaleLockTime(0);
    m_outcome = lockOrSayWhy();
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::refusal() const
{
    switch (m_outcome) {
    case Outcome::Acquired: return {};
    case Outcome::AnotherInstanceRuns: return QStringLiteral("すでにSurimaruは起動されています。");
    case Outcome::LockUnusable: return m_unusableReason;
    }
    return {};
}

SingleInstance::Outcome SingleInstance::unusable(const QString &reason)
{
    m_unusableReason = reason;
    return Outcome::LockUnusable;
}

SingleInstance::Outcome SingleInstance::lockOrSayWhy()
{
    // Only a regular file can be a lock. Anything else at the path would be
    // taken for a lock held for ever (and a FIFO would block its reading).
    struct stat info;
    if (::lstat(QFile::encodeName(m_path).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // An empty folder holds nothing: it goes. Anything else is the user's.
        const bool removed = S_ISDIR(info.st_mode) && ::rmdir(QFile::encodeName(m_path).constData()) == 0;
        if (!removed)
            return unusable(QStringLiteral("Surimaruを起動できません。ロックファイルの場所「%1」に、ロックファイルではない%2があります。"
                                           "これを削除するか別の場所へ移してから、もう一度起動してください。")
                                .arg(nativePath(m_path),
                                     S_ISDIR(info.st_mode) ? QStringLiteral("フォルダー") : QStringLiteral("もの")));
    }
    if (m_lock->tryLock(0))
        return Outcome::Acquired;
    switch (m_lock->error()) {
    case QLockFile::NoError:
        return Outcome::Acquired;
    case QLockFile::LockFailedError:
        break;
    case QLockFile::PermissionError:
    case QLockFile::UnknownError:
        return unusable(QStringLiteral("Surimaruを起動できません。ロックファイル「%1」を作成できません。"
                                       "そのフォルダーに書き込めるか確かめてください。")
                            .arg(nativePath(m_path)));
    }
    // Held: by a live instance if the file names one (QLockFile has already
    // taken over the lock of an instance that has gone).
    if (namesAProcess(*m_lock))
        return Outcome::AnotherInstanceRuns;
    return takeOverUnreadableLock();
}

// An empty or damaged lock file names no process that could hold it. One
// that is being written right now soon names its instance; any other is a
// leftover and is taken over.
SingleInstance::Outcome SingleInstance::takeOverUnreadableLock()
{
    const qint64 age = QFileInfo(m_path).lastModified().msecsTo(QDateTime::currentDateTime());
    if (age < 0 || age <= kFreshLockMs) {
        QDeadlineTimer writing(kLockWritingMs);
        while (!writing.hasExpired()) {
            QThread::msleep(kRetryIntervalMs);
            if (m_lock->tryLock(0))
                return Outcome::Acquired;   // the other instance gave up or ended
            if (namesAProcess(*m_lock))
                return Outcome::AnotherInstanceRuns;
        }
    }
    // QLockFile refuses to remove a file that a running instance holds.
    if (m_lock->removeStaleLockFile() && m_lock->tryLock(0))
        return Outcome::Acquired;
    if (namesAProcess(*m_lock))
        return Outcome::AnotherInstanceRuns;
    return unusable(QStringLiteral("Surimaruを起動できません。ロックファイル「%1」が壊れていて、削除もできません。"
                                   "Surimaruが起動していないことを確かめてから、このファイルを削除してください。")
                        .arg(nativePath(m_path)));
}

} // namespace surimaru
