#include "shell/single_instance.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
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

// Read, write and enter for the user alone.
constexpr mode_t kOnlyTheUser = 0700;

// What keeps a folder from being one that only this user can reach, as a
// Japanese noun; empty when it is one. lstat, not stat: a link could be
// turned elsewhere after the check.
QString whatIsNotPrivate(const QString &folder)
{
    struct stat info;
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return QStringLiteral("確かめられないもの");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("シンボリックリンク");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("フォルダーではないもの");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("ほかのユーザーのフォルダー");
    if ((info.st_mode & 0777) != kOnlyTheUser)
        return QStringLiteral("アクセス権が700（本人だけ）ではないフォルダー");
    return {};
}

struct PrivateFolder {
    QString path;      // empty when there is none
    QString refusal;   // why not, in Japanese
};

// The folder for the lock and the hand-over socket. An XDG_RUNTIME_DIR that
// is not private counts as unset; the fallback in the shared temporary folder
// is never used unless it is private: another user may have made it first.
PrivateFolder privateFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && whatIsNotPrivate(runtime).isEmpty())
        return {QDir::cleanPath(runtime), {}};

    const QString own = QDir::tempPath() + QStringLiteral("/surimaru-%1").arg(::geteuid());
    if (::mkdir(QFile::encodeName(own).constData(), kOnlyTheUser) != 0 && errno != EEXIST)
        return {{}, QStringLiteral("Surimaruを起動できません。ロックファイルを置くフォルダー「%1」を作成できません。"
                                   "その親フォルダーに書き込めるか確かめてください。")
                        .arg(nativePath(own))};
    // Checked after making it: it may have been there already.
    const QString problem = whatIsNotPrivate(own);
    if (!problem.isEmpty())
        return {{}, QStringLiteral("Surimaruを起動できません。ロックファイルを置く場所「%1」が、あなただけが使える"
                                   "フォルダーではなく、%2です。ほかのユーザーが用意したものかもしれないので使いません。"
                                   "これを削除してから（削除できなければ管理者に頼んで）、もう一度起動してください。")
                        .arg(nativePath(own), problem)};
    return {own, {}};
}

} // namespace

SingleInstance::SingleInstance()
{
    const PrivateFolder folder = privateFolder();
    if (folder.path.isEmpty()) {
        m_outcome = Outcome::NoPrivateFolder;
        m_unusableReason = folder.refusal;
        return;
    }
    lock(folder.path + QStringLiteral("/surimaru-%1.lock").arg(::geteuid()));
}

SingleInstance::SingleInstance(const QString &lockPath)
{
    lock(lockPath);
}

void SingleInstance::lock(const QString &path)
{
    m_path = path;
    m_lock = std::make_unique<QLockFile>(path);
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
    case Outcome::LockUnusable:
    case Outcome::NoPrivateFolder: return m_unusableReason;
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
