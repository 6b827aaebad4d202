/*
 * Checks that the single-instance lock gives up with LockUnusable, and names the lock path, when
 * the folder holding the lock cannot be written. In one case no lock file can be made; in the
 * other, an old empty lock file cannot be removed. The folder is made read-and-enter only for its
 * owner. A scope guard restores write access so QTemporaryDir can delete the folder. The case is
 * skipped when the user can still write there, as root can.
 */
#include "shell/single_instance.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace surimaru;

// Runs as an unprivileged user, for whom a read-only folder is read-only.
class SingleInstanceUnprivilegedTest : public QObject {
    Q_OBJECT
private slots:
    void lockInAReadOnlyFolder_data();
    void lockInAReadOnlyFolder();
};

void SingleInstanceUnprivilegedTest::lockInAReadOnlyFolder_data()
{
    QTest::addColumn<bool>("leftoverLock");   // an old, empty lock file is there
    QTest::addColumn<QString>("named");       // a word of the explanation

    QTest::newRow("no lock file: none can be made") << false << "作成できません";
    QTest::newRow("old empty lock file: it cannot be removed") << true << "削除";
}

void SingleInstanceUnprivilegedTest::lockInAReadOnlyFolder()
{
    QFETCH(bool, leftoverLock);
    QFETCH(QString, named);
    QTemporaryDir folder;
    const QString lock = folder.filePath(QStringLiteral("surimaru.lock"));
    if (leftoverLock) {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An empty file is a leftover lock that the instance tries to take over; here, removing it
        // is the step that fails.
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    }
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    if (QFileInfo(folder.path()).isWritable())
        QSKIP("this user writes into any folder");

    SingleInstance instance(lock);

    QCOMPARE(instance.outcome(), SingleInstance::Outcome::LockUnusable);
    // The named word tells the two rows apart: making a lock file and removing one fail with
    // different messages.
    QVERIFY2(instance.refusal().contains(lock) && instance.refusal().contains(named), qPrintable(instance.refusal()));
}

QTEST_GUILESS_MAIN(SingleInstanceUnprivilegedTest)
#include "tst_single_instance_unprivileged.moc"
