#include "shell/single_instance.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <unistd.h>

namespace surimaru {

namespace {
// A lock file younger than this may still be being written by an instance
// that is starting right now.
constexpr qint64 kUnreadableLockGraceMs = 5000;
}

QString SingleInstance::defaultLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/surimaru-%1.lock").arg(::getuid());
}

SingleInstance::SingleInstance(const QString &lockPath)
    : m_lock(std::make_unique<QLockFile>(lockPath))
{
    // A running instance never goes stale by age: only a lock whose process
    // has gone is taken over (QLockFile checks that itself).
    m_lock->setStaleLockTime(0);
    m_acquired = m_lock->tryLock(0);
    if (m_acquired || m_lock->error() != QLockFile::LockFailedError)
        return;
    // An empty or corrupt lock file names no process that could hold it;
    // with no stale time QLockFile would honour it for ever.
    qint64 pid = 0;
    QString hostName, appName;
    const QFileInfo info(lockPath);
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    if (!m_lock->getLockInfo(&pid, &hostName, &appName) && age > kUnreadableLockGraceMs) {
        m_lock->removeStaleLockFile();
        m_acquired = m_lock->tryLock(0);
    }
}

SingleInstance::~SingleInstance() = default;

} // namespace surimaru
