#include "shell/single_instance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <fcntl.h>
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

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
