/*
 * Checks how DiskSnapshot decides whether a file on disk still holds what was opened or written.
 * Each test records a snapshot with ofFile or ofWrittenFile, lets the helpers from other_program.h
 * change the file, then asks compareWithDisk for a DiskChange. The rows show that times alone do
 * not decide. A touched file, or one renamed over with the same bytes, counts as unchanged, while
 * equal size and times do not hide different bytes. ageFile lets each case run both on a file just
 * written and on one whose times are an hour old.
 */
#include "file_bytes.h"
#include "other_program.h"

#include "storage/disk_snapshot.h"

#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>

using namespace surimaru;
using namespace surimaru::testing;

// Needed so that DiskChange can be a QTest data column.
Q_DECLARE_METATYPE(surimaru::DiskChange)

namespace {

const QByteArray kOpened = "<p>開いた文</p>\r\n";
const QByteArray kSameSize = "<p>別の文章</p>\r\n";

// Moves the file's times an hour back, as for a file written long before it
// was opened.
void ageFile(const QString &path)
{
    // times[0] is the access time and times[1] the modification time; both are set to the same
    // moment.
    timespec anHourAgo;
    ::clock_gettime(CLOCK_REALTIME, &anHourAgo);
    anHourAgo.tv_sec -= 3600;
    const timespec times[2] = {anHourAgo, anHourAgo};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

class DiskSnapshotTest : public QObject {
    Q_OBJECT
private slots:
    void comparesWithWhatAnotherProgramDid_data();
    void comparesWithWhatAnotherProgramDid();
    void aMissingFileThatAppearsIsAChange();
    void nothingRecordedIsNeverAChange();
    void writtenBytesAreComparedWhileTheTimesMayHideAChange();
    void provenSameBytesTakeTheNewTimes();
};

void DiskSnapshotTest::comparesWithWhatAnotherProgramDid_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("aged");
    QTest::addColumn<DiskChange>("expected");

    for (const bool aged : {false, true}) {
        const char *age = aged ? "old file: " : "fresh file: ";
        // Each row name gets the age prefix, so the two passes of the loop give distinct names
        // such as "old file: touched".
        auto row = [&](const char *name) -> QTestData & { return QTest::newRow(qPrintable(QString::fromLatin1(age) + QLatin1String(name))); };
        row("untouched") << "none" << aged << DiskChange::Unchanged;
        row("touched") << "touch" << aged << DiskChange::Unchanged;
        row("same bytes renamed over") << "replace same" << aged << DiskChange::Unchanged;
        row("longer text") << "write longer" << aged << DiskChange::Changed;
        // Same size and the same times as when opened, so only the bytes can show the change.
        row("same size, time set back") << "write same size keeping time" << aged << DiskChange::Changed;
        row("same size at once") << "write same size" << aged << DiskChange::Changed;
        row("same size renamed over") << "replace same size" << aged << DiskChange::Changed;
        row("deleted") << "delete" << aged << DiskChange::Deleted;
        // A FIFO at the path instead of a regular file is reported as Changed, not Deleted.
        row("FIFO in its place") << "fifo" << aged << DiskChange::Changed;
    }
}

void DiskSnapshotTest::comparesWithWhatAnotherProgramDid()
{
    QFETCH(QString, action);
    QFETCH(bool, aged);
    QFETCH(DiskChange, expected);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    if (aged)
        ageFile(path);
    // The snapshot is taken after ageFile, so it holds the old times.
    DiskSnapshot snapshot = DiskSnapshot::ofFile(path);
    QVERIFY(snapshot.isRecorded());
    QVERIFY(snapshot.exists());

    if (action == QLatin1String("touch"))
        otherProgram::touches(path);
    else if (action == QLatin1String("replace same"))
        otherProgram::replaces(path, kOpened);
    else if (action == QLatin1String("write longer"))
        otherProgram::writes(path, kOpened + "<p>追加</p>\r\n");
    else if (action == QLatin1String("write same size keeping time"))
        otherProgram::writesKeepingTheTime(path, kSameSize);
    else if (action == QLatin1String("write same size"))
        otherProgram::writes(path, kSameSize);
    else if (action == QLatin1String("replace same size"))
        otherProgram::replaces(path, kSameSize);
    else if (action == QLatin1String("delete"))
        otherProgram::deletes(path);
    else if (action == QLatin1String("fifo")) {
        // The file is removed first because mkfifo fails on a path that already exists.
        otherProgram::deletes(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    // Guards the same-size rows: if the two texts differed in length, those rows would pass on
    // size alone.
    QCOMPARE(kSameSize.size(), kOpened.size());

    QCOMPARE(snapshot.compareWithDisk(path), expected);
    // Asking again gives the same answer.
    QCOMPARE(snapshot.compareWithDisk(path), expected);
}

void DiskSnapshotTest::aMissingFileThatAppearsIsAChange()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("new.htm"));
    DiskSnapshot snapshot = DiskSnapshot::ofFile(path);
    QVERIFY(snapshot.isRecorded());
    QVERIFY(!snapshot.exists());
    // A snapshot of a missing path records that nothing was there, and it stays Unchanged while
    // the file is still missing.
    QCOMPARE(snapshot.compareWithDisk(path), DiskChange::Unchanged);
    // A file that appears counts as Changed, even when it is empty.
    writeBytes(path, QByteArray());
    QCOMPARE(snapshot.compareWithDisk(path), DiskChange::Changed);
}

void DiskSnapshotTest::nothingRecordedIsNeverAChange()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    DiskSnapshot nothing;
    QVERIFY(!nothing.isRecorded());
    // A default-constructed snapshot has recorded nothing and reports Unchanged for any file.
    QCOMPARE(nothing.compareWithDisk(path), DiskChange::Unchanged);
}

void DiskSnapshotTest::writtenBytesAreComparedWhileTheTimesMayHideAChange()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    // ofWrittenFile records the bytes given to it together with the file's current state.
    DiskSnapshot asWritten = DiskSnapshot::ofWrittenFile(path, kOpened);
    QCOMPARE(asWritten.compareWithDisk(path), DiskChange::Unchanged);

    // Times, size and identity agree with the file; only the bytes differ,
    // as when another program wrote within the same time stamp step.
    DiskSnapshot otherBytes = DiskSnapshot::ofWrittenFile(path, kSameSize);
    QVERIFY(otherBytes.sameFileState(DiskSnapshot::ofFileState(path)));
    // The state check passes, yet compareWithDisk reports Changed, so the bytes recorded by
    // ofWrittenFile are compared too.
    QCOMPARE(otherBytes.compareWithDisk(path), DiskChange::Changed);
}

void DiskSnapshotTest::provenSameBytesTakeTheNewTimes()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("page.htm"));
    writeBytes(path, kOpened);
    ageFile(path);
    DiskSnapshot snapshot = DiskSnapshot::ofFile(path);
    otherProgram::replaces(path, kOpened);
    // Replacing the file with the same bytes gives it new times or a new identity, so the states
    // differ.
    QVERIFY(!snapshot.sameFileState(DiskSnapshot::ofFileState(path)));

    QCOMPARE(snapshot.compareWithDisk(path), DiskChange::Unchanged);
    // Once the bytes are shown to be equal, compareWithDisk stores the disk's new state in the
    // snapshot.
    QVERIFY(snapshot.sameFileState(DiskSnapshot::ofFileState(path)));
}

QTEST_GUILESS_MAIN(DiskSnapshotTest)
#include "tst_disk_snapshot.moc"
