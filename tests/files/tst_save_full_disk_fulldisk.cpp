// Runs with a tiny file system mounted at SURIMARU_SMALL_FS (see full_disk.sh).
#include "test_window.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

class SaveFullDiskTest : public QObject {
    Q_OBJECT
private slots:
    void fullDiskKeepsTheOldFileAndTheChanges();
};

void SaveFullDiskTest::fullDiskKeepsTheOldFileAndTheChanges()
{
    // The small file system's folder; empty when the script did not set it up, and then the test
    // skips.
    const QString smallFs = qEnvironmentVariable("SURIMARU_SMALL_FS");
    if (smallFs.isEmpty())
        QSKIP("needs the small file system of full_disk.sh (root and unshare)");

    TestWindow w;
    const QString path = smallFs + QStringLiteral("/page.htm");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("old\r\n") == 5);
    }
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    // Far more than the file system holds.
    w.active()->textControl()->insertPlainText(QString(200 * 1024, u'x'));
    w.run(QStringLiteral("FileSave"));

    // One message, for lack of space; the old bytes remain and the document is still changed.
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("ディスクの空き容量が足りません。")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old\r\n"));
    QVERIFY(w.active()->isChanged());
    // Nothing half-written is left behind.
    QCOMPARE(QDir(smallFs).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("page.htm")});
}

QTEST_MAIN(SaveFullDiskTest)
#include "tst_save_full_disk_fulldisk.moc"
