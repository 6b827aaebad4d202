#include "shell/single_instance.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace surimaru;

namespace {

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

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void secondInstanceIsRefusedWhileTheFirstRuns();
    void lockIsFreedWhenTheFirstEnds();
    void leftoverLocksAreTakenOver_data();
    void leftoverLocksAreTakenOver();
    void freshUnreadableLockIsRespected();
};

void SingleInstanceTest::secondInstanceIsRefusedWhileTheFirstRuns()
{
    QTemporaryDir folder;
    const QString lock = folder.filePath(QStringLiteral("surimaru.lock"));
    SingleInstance first(lock);
    QVERIFY(first.acquired());
    // Long after start-up the first still holds it: no age makes it stale.
    QFile(lock).setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime);
    SingleInstance second(lock);
    QVERIFY(!second.acquired());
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
    QTest::newRow("crashed instance") << QByteArray::number(pidOfAnEndedProcess()) + "\nsurimaru\n\n";
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x01\x02not a lock");
}

void SingleInstanceTest::leftoverLocksAreTakenOver()
{
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    const QString lock = folder.filePath(QStringLiteral("surimaru.lock"));
    writeLockFile(lock, content, 60);
    SingleInstance instance(lock);
    QVERIFY(instance.acquired());
}

void SingleInstanceTest::freshUnreadableLockIsRespected()
{
    // Another instance may be writing its lock file at this very moment.
    QTemporaryDir folder;
    const QString lock = folder.filePath(QStringLiteral("surimaru.lock"));
    writeLockFile(lock, QByteArray(), 0);
    SingleInstance instance(lock);
    QVERIFY(!instance.acquired());
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
