#include "shell/single_instance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace surimaru;

namespace {

const QString kRunning = QStringLiteral("すでにSurimaruは起動されています。");

void writeLockFile(const QString &path, const QByteArray &content, qint64 ageSeconds)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write lock file");
    file.flush();
    file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
}

// The pid of a process that has ended.
qint64 pidOfAnEndedProcess()
{
    QProcess process;
    process.start(QStringLiteral("true"));
    process.waitForFinished();
    return process.processId() ? process.processId() : 999999;
}

// What a starting instance of this very process writes into its lock file.
QByteArray liveLockContent()
{
    QTemporaryDir folder;
    QLockFile lock(folder.filePath(QStringLiteral("model.lock")));
    if (!lock.tryLock(0))
        qFatal("cannot take a lock");
    QFile file(folder.filePath(QStringLiteral("model.lock")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another instance in the middle of starting: it has created its lock file
// and holds it, and writes what names it a moment later.
class StartingInstance {
public:
    StartingInstance(const QString &path, std::chrono::milliseconds writesAfter, const QByteArray &content)
        : m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644))
    {
        if (m_fd < 0 || ::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
            qFatal("cannot hold the lock file");
        if (!content.isEmpty())
            m_writer = std::thread([this, writesAfter, content] {
                // The other process's own pace, not a wait for a result.
                std::this_thread::sleep_for(writesAfter);
                if (::write(m_fd, content.constData(), size_t(content.size())) != content.size())
                    qFatal("cannot write the lock file");
            });
    }
    ~StartingInstance()
    {
        if (m_writer.joinable())
            m_writer.join();
        ::close(m_fd);
    }

private:
    int m_fd;
    std::thread m_writer;
};

// Hands a file or folder to another user, as if that user had made it.
bool giveToAnotherUser(const QString &path)
{
    const passwd *nobody = ::getpwnam("nobody");
    return nobody && ::lchown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// For one case: a shared temporary folder like /tmp (anyone writes, sticky)
// as TMPDIR, and XDG_RUNTIME_DIR unset; both restored afterwards.
class SharedMachine {
public:
    SharedMachine()
        : m_oldTemp(qgetenv("TMPDIR"))
        , m_oldRuntime(qgetenv("XDG_RUNTIME_DIR"))
    {
        if (!setMode(m_temp.path(), 01777))
            qFatal("cannot open the shared folder to all");
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    ~SharedMachine()
    {
        restore("TMPDIR", m_oldTemp);
        restore("XDG_RUNTIME_DIR", m_oldRuntime);
    }
    QString temp(const QString &name) const { return m_temp.filePath(name); }
    // A folder of this user's home, outside the shared folder.
    QString home(const QString &name) const { return m_home.filePath(name); }

private:
    static void restore(const char *variable, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(variable);
        else
            qputenv(variable, value);
    }

    QTemporaryDir m_temp;
    QTemporaryDir m_home;
    QByteArray m_oldTemp;
    QByteArray m_oldRuntime;
};

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondInstanceIsRefusedWhileTheFirstRuns();
    void lockIsFreedWhenTheFirstEnds();
    void leftoverLocksAreTakenOver_data();
    void leftoverLocksAreTakenOver();
    void lockBeingWrittenIsRespected();
    void heldLockIsNeverTakenOver();
    void thingsThatAreNoLockFile_data();
    void thingsThatAreNoLockFile();
    void lockIsOnlyInAFolderNoOtherUserReaches_data();
    void lockIsOnlyInAFolderNoOtherUserReaches();
};

void SingleInstanceTest::secondInstanceIsRefusedWhileTheFirstRuns()
{
    QTemporaryDir folder;
    const QString lock = folder.filePath(QStringLiteral("surimaru.lock"));
    SingleInstance first(lock);
    QVERIFY(first.acquired());
    QCOMPARE(first.refusal(), QString());
    // Long after start-up the first still holds it: no age makes it stale.
    QFile(lock).setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime);
    SingleInstance second(lock);
    QVERIFY(!second.acquired());
    QCOMPARE(second.outcome(), SingleInstance::Outcome::AnotherInstanceRuns);
    QCOMPARE(second.refusal(), kRunning);
}

void SingleInstanceTest::lockIsFreedWhenTheFirstEnds()
{
    QTemporaryDir folder;
    const QString lock = folder.filePath(QStringLiteral("surimaru.lock"));
    {
        SingleInstance first(lock);
        QVERIFY(first.acquired());
    }
    SingleInstance next(lock);
    QVERIFY(next.acquired());
}

void SingleInstanceTest::leftoverLocksAreTakenOver_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("ageSeconds");   // negative: dated in the future
    QTest::newRow("crashed instance") << QByteArray::number(pidOfAnEndedProcess()) + "\nsurimaru\n\n" << 60LL;
    QTest::newRow("empty file") << QByteArray() << 60LL;
    QTest::newRow("garbage") << QByteArray("\x01\x02not a lock") << 60LL;
    // Nobody is writing these: a crash at the wrong moment, a full disk.
    QTest::newRow("empty file, just now") << QByteArray() << 0LL;
    QTest::newRow("garbage, just now") << QByteArray("\x01\x02not a lock") << 0LL;
    QTest::newRow("empty file, dated tomorrow") << QByteArray() << -86400LL;
}

void SingleInstanceTest::leftoverLocksAreTakenOver()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, ageSeconds);
    QTemporaryDir folder;
    const QString lock = folder.filePath(QStringLiteral("surimaru.lock"));
    writeLockFile(lock, content, ageSeconds);
    SingleInstance instance(lock);
    QVERIFY(instance.acquired());
    // It holds the lock now: the next start is refused.
    SingleInstance next(lock);
    QCOMPARE(next.refusal(), kRunning);
}

void SingleInstanceTest::lockBeingWrittenIsRespected()
{
    QTemporaryDir folder;
    const QString lock = folder.filePath(QStringLiteral("surimaru.lock"));
    StartingInstance other(lock, std::chrono::milliseconds(100), liveLockContent());

    SingleInstance instance(lock);

    QCOMPARE(instance.outcome(), SingleInstance::Outcome::AnotherInstanceRuns);
    QCOMPARE(instance.refusal(), kRunning);
}

void SingleInstanceTest::heldLockIsNeverTakenOver()
{
    // Created and held, but never written: whatever holds it is alive.
    QTemporaryDir folder;
    const QString lock = folder.filePath(QStringLiteral("surimaru.lock"));
    StartingInstance other(lock, std::chrono::milliseconds(0), QByteArray());

    SingleInstance instance(lock);

    QVERIFY(!instance.acquired());
    QVERIFY(QFile::exists(lock));
}

void SingleInstanceTest::thingsThatAreNoLockFile_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("named");   // a word of the explanation

    // An empty folder holds nothing: it makes way.
    QTest::newRow("empty folder") << "empty folder" << true << "";
    QTest::newRow("folder with a file in it") << "full folder" << false << "フォルダー";
    QTest::newRow("FIFO") << "fifo" << false << "削除";
    QTest::newRow("link to nowhere") << "dangling link" << false << "削除";
}

void SingleInstanceTest::thingsThatAreNoLockFile()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, starts);
    QFETCH(QString, named);
    QTemporaryDir folder;
    const QString lock = folder.filePath(QStringLiteral("surimaru.lock"));
    const QByteArray nativeLock = QFile::encodeName(lock);
    if (obstacle.endsWith(QLatin1String("folder")))
        QVERIFY(QDir().mkdir(lock));
    if (obstacle == QLatin1String("full folder"))
        writeLockFile(lock + QStringLiteral("/notes.txt"), "mine", 60);
    if (obstacle == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(nativeLock.constData(), 0600), 0);
    if (obstacle == QLatin1String("dangling link"))
        QCOMPARE(::symlink("/nonexistent/surimaru.lock", nativeLock.constData()), 0);

    SingleInstance instance(lock);

    QCOMPARE(instance.acquired(), starts);
    if (starts)
        return;
    QCOMPARE(instance.outcome(), SingleInstance::Outcome::LockUnusable);
    QVERIFY2(instance.refusal().contains(lock) && instance.refusal().contains(named), qPrintable(instance.refusal()));
    // What is the user's stays.
    if (obstacle == QLatin1String("full folder"))
        QVERIFY(QFile::exists(lock + QStringLiteral("/notes.txt")));
}

void SingleInstanceTest::lockIsOnlyInAFolderNoOtherUserReaches_data()
{
    QTest::addColumn<QString>("runtime");    // XDG_RUNTIME_DIR: "" unset, or its owner and mode
    QTest::addColumn<QString>("squatted");   // what is in the shared folder before the start
    QTest::addColumn<QString>("lockIn");     // "runtime", "own" (TMPDIR/surimaru-UID) or "" refused
    QTest::addColumn<QString>("named");      // a word of the refusal

    QTest::newRow("no runtime, /tmp empty") << "" << "" << "own" << "";
    // Another user made Qt's fallback runtime folder (runtime-USER) and holds
    // a lock in the shared folder itself: neither is used.
    QTest::newRow("no runtime, /tmp: runtime-USER/ and surimaru-UID.lock of nobody")
        << "" << "lock of nobody" << "own" << "";
    QTest::newRow("no runtime, /tmp: surimaru-UID/ of nobody")
        << "" << "folder of nobody" << "" << "ほかのユーザーのフォルダー";
    QTest::newRow("no runtime, /tmp: surimaru-UID/ rwxrwxrwx")
        << "" << "folder 0777" << "" << "アクセス権";
    QTest::newRow("no runtime, /tmp: surimaru-UID -> ~/private/")
        << "" << "link to a private folder" << "" << "シンボリックリンク";
    QTest::newRow("runtime rwx------ mine") << "mine 0700" << "" << "runtime" << "";
    // An unsuitable runtime folder counts as unset.
    QTest::newRow("runtime rwxr-xr-x mine") << "mine 0755" << "" << "own" << "";
    QTest::newRow("runtime rwx------ of nobody") << "nobody 0700" << "" << "own" << "";
}

void SingleInstanceTest::lockIsOnlyInAFolderNoOtherUserReaches()
{
    QFETCH(QString, runtime);
    QFETCH(QString, squatted);
    QFETCH(QString, lockIn);
    QFETCH(QString, named);
    if ((squatted.contains(QLatin1String("nobody")) || runtime.contains(QLatin1String("nobody"))) && ::geteuid() != 0)
        QSKIP("only root can make files of another user");
    SharedMachine machine;
    const QString uid = QString::number(::geteuid());
    const QString own = machine.temp(QStringLiteral("surimaru-") + uid);
    const QString lockName = QStringLiteral("surimaru-%1.lock").arg(uid);

    if (!runtime.isEmpty()) {
        const QString folder = machine.home(QStringLiteral("run"));
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(setMode(folder, runtime.endsWith(QLatin1String("0700")) ? 0700 : 0755));
        if (runtime.startsWith(QLatin1String("nobody")))
            QVERIFY(giveToAnotherUser(folder));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    }
    // Kept alive for the whole case: the squatter's instance runs.
    QLockFile squattersLock(machine.temp(lockName));
    if (squatted == QLatin1String("lock of nobody")) {
        const passwd *me = ::getpwuid(::geteuid());
        const QString runtimeFallback = machine.temp(QStringLiteral("runtime-") + QString::fromLocal8Bit(me->pw_name));
        QVERIFY(QDir().mkdir(runtimeFallback) && giveToAnotherUser(runtimeFallback));
        QVERIFY(squattersLock.tryLock(0) && giveToAnotherUser(machine.temp(lockName)));
    }
    if (squatted.startsWith(QLatin1String("folder"))) {
        QVERIFY(QDir().mkdir(own));
        QVERIFY(setMode(own, squatted.endsWith(QLatin1String("0777")) ? 0777 : 0700));
        if (squatted.endsWith(QLatin1String("nobody")))
            QVERIFY(giveToAnotherUser(own));
    }
    if (squatted == QLatin1String("link to a private folder")) {
        const QString target = machine.home(QStringLiteral("private"));
        QVERIFY(QDir().mkdir(target) && setMode(target, 0700));
        QVERIFY(QFile::link(target, own));
    }

    SingleInstance instance;

    if (lockIn.isEmpty()) {
        QCOMPARE(instance.outcome(), SingleInstance::Outcome::NoPrivateFolder);
        QVERIFY2(instance.refusal().contains(own) && instance.refusal().contains(named), qPrintable(instance.refusal()));
        // Nothing is made in it, nothing there is used.
        QCOMPARE(instance.lockPath(), QString());
        QVERIFY(!QFile::exists(own + QLatin1Char('/') + lockName));
        return;
    }
    QVERIFY2(instance.acquired(), qPrintable(instance.refusal()));
    const QString folder = lockIn == QLatin1String("runtime") ? qEnvironmentVariable("XDG_RUNTIME_DIR") : own;
    QCOMPARE(instance.lockPath(), folder + QLatin1Char('/') + lockName);
    QVERIFY(QFile::exists(instance.lockPath()));
    struct stat info;
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    QCOMPARE(info.st_uid, ::geteuid());
    QCOMPARE(info.st_mode & 07777, mode_t(0700));
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
