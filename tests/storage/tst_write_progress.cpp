/*
 * Tests how writeFileSafely reports progress and how it reacts when the progress object asks it to
 * stop. StoppingProgress records every (done, total) pair it receives and refuses at one chosen
 * report. Each test then checks the file on disk and the folder contents. The tests cover a full
 * write, stops at several points over an existing file, a stop while creating a new file, and a
 * stop that the test expects to be ignored when a second hard link forces the write into the file
 * itself.
 */
#include "file_bytes.h"

#include "storage/document_file.h"
#include "storage/write_progress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Records what a write told it; stops the write at the given report.
class StoppingProgress : public WriteProgress {
public:
    // The default of -1 never equals a report index, so that progress object never stops a write.
    explicit StoppingProgress(int stopAtReport = -1) : m_stopAtReport(stopAtReport) {}
    bool written(qint64 done, qint64 total) override
    {
        reports.append({done, total});
        // Returns false only for the report whose index equals m_stopAtReport; for example, with
        // 2, the third call leaves three entries, and 3 - 1 == 2 stops the write.
        return reports.size() - 1 != m_stopAtReport;
    }
    QList<std::pair<qint64, qint64>> reports;

private:
    int m_stopAtReport;
};

// Hidden files are listed too, so a leftover file whose name starts with a dot still counts.
// Folders are not listed, so the recovery folder never appears here.
QStringList filesIn(const QTemporaryDir &folder)
{
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class WriteProgressTest : public QObject {
    Q_OBJECT
private slots:
    void reportsEverySliceUpToTheWhole();
    void stopKeepsTheOldFileAndLeavesNoTemporary_data();
    void stopKeepsTheOldFileAndLeavesNoTemporary();
    void stopCreatesNoNewFile();
    void fileWrittenInPlaceIsWrittenWholeDespiteAStop();
};

void WriteProgressTest::reportsEverySliceUpToTheWhole()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    const QByteArray bytes(5 * 1024 * 1024 + 17, 'x');
    StoppingProgress progress;
    // An empty string is the success result.
    QCOMPARE(writeFileSafely(path, bytes, folder.filePath(QStringLiteral("recovery")), progress), QString());
    QCOMPARE(readBytes(path), bytes);
    // Six slices, then the last word before the new file takes the old one's place.
    QCOMPARE(progress.reports.size(), 7);
    // The done counts may repeat but must never go down.
    for (qsizetype i = 1; i < progress.reports.size(); ++i)
        QVERIFY(progress.reports[i].first >= progress.reports[i - 1].first);
    // The final report must say the whole size is done, out of the whole size.
    QCOMPARE(progress.reports.last(), std::make_pair(qint64(bytes.size()), qint64(bytes.size())));
}

void WriteProgressTest::stopKeepsTheOldFileAndLeavesNoTemporary_data()
{
    QTest::addColumn<int>("stopAtReport");
    // Each row gives the index of the report that returns false; index 5 is the sixth report.
    QTest::newRow("after the first slice") << 0;
    QTest::newRow("half-way") << 2;
    QTest::newRow("after the data reached the disk") << 5;
}

void WriteProgressTest::stopKeepsTheOldFileAndLeavesNoTemporary()
{
    QFETCH(int, stopAtReport);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    writeBytes(path, "<p>old</p>\r\n");
    StoppingProgress progress(stopAtReport);
    const QString failure = writeFileSafely(path, QByteArray(4 * 1024 * 1024 + 1, 'n'),
                                            folder.filePath(QStringLiteral("recovery")), progress);
    QVERIFY(!failure.isEmpty());
    // Exactly stopAtReport + 1 reports shows the write made no further report after it was
    // refused.
    QCOMPARE(progress.reports.size(), stopAtReport + 1);
    QCOMPARE(readBytes(path), QByteArray("<p>old</p>\r\n"));
    // Only the original file may remain, so the write left nothing beside it.
    QCOMPARE(filesIn(folder), QStringList{QStringLiteral("page.htm")});
}

void WriteProgressTest::stopCreatesNoNewFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("new.htm"));
    StoppingProgress progress(1);
    QVERIFY(!writeFileSafely(path, QByteArray(3 * 1024 * 1024, 'n'), folder.filePath(QStringLiteral("recovery")),
                             progress)
                 .isEmpty());
    // An empty listing shows the stopped write did not create the target.
    QVERIFY(filesIn(folder).isEmpty());
}

void WriteProgressTest::fileWrittenInPlaceIsWrittenWholeDespiteAStop()
{
    // A second hard link makes the save write into the file itself: once its
    // old bytes are overwritten, stopping would leave neither version.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    writeBytes(path, "old");
    // link() returns 0 on success and gives the same file a second name.
    QVERIFY(::link(QFile::encodeName(path).constData(),
                   QFile::encodeName(folder.filePath(QStringLiteral("second.htm"))).constData())
            == 0);
    const QByteArray bytes(3 * 1024 * 1024, 'n');
    // The write is refused at its first report, yet the test still expects success and the full
    // content.
    StoppingProgress progress(0);
    QCOMPARE(writeFileSafely(path, bytes, folder.filePath(QStringLiteral("recovery")), progress), QString());
    QCOMPARE(readBytes(path), bytes);
    // The second name also sees the new bytes, so the file itself was rewritten rather than
    // replaced by another file.
    QCOMPARE(readBytes(folder.filePath(QStringLiteral("second.htm"))), bytes);
}

QTEST_GUILESS_MAIN(WriteProgressTest)
#include "tst_write_progress.moc"
