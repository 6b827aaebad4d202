/*
 * Checks the crash-recovery storage. Records written by serializeRecoveryRecord must parse back
 * field for field, and damaged bytes must be turned away with one of a few fixed messages.
 * scanRecoveryFolder must offer other runs' records oldest first while it clears temporary files
 * and finished backups. RecoveryJournal is driven through its queue of writes and removals, where
 * waitForDone is the point after which the files can be read, and InPlaceSaveRecord is driven
 * through begin and finish. The last tests tighten or refuse the folder by owner and mode, and
 * they need root to hand files to another user.
 */
#include "file_bytes.h"
#include "storage/recovery_folder.h"
#include "storage/recovery_journal.h"
#include "storage/recovery_record.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

// Registers RecoveryRecord with the meta-type system so that whole records can be stored as a
// QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(surimaru::RecoveryRecord)

namespace {

// Builds a text record with fixed fields. A caption starting with 無題 gets an empty filePath, and
// any other caption doubles as the path, so rows can cover untitled and named documents with one
// argument.
RecoveryRecord documentRecord(const QString &caption, const QString &text, const FileFormat &format = {})
{
    RecoveryRecord record;
    record.caption = caption;
    record.filePath = caption.startsWith(QStringLiteral("無題")) ? QString() : caption;
    record.format = format;
    // A fixed time with milliseconds, read with Qt::ISODateWithMs, so that the round trip also
    // checks that the fraction of a second survives.
    record.savedAt = QDateTime::fromString(QStringLiteral("2026-12-13T10:20:30.456Z"), Qt::ISODateWithMs);
    record.text = text;
    return record;
}

// About 5 MB of Japanese page text.
QString largeText()
{
    QString text;
    const QString line = QStringLiteral("<p>日本語の段落です。ｶﾀｶﾅ、〜、①、𠮷 and ASCII text.</p>\n");
    // QString::size counts UTF-16 units, so the loop stops at the first length of at least
    // 2,621,440 units, which is 5,242,880 bytes in memory. The line mixes half-width kana, a
    // character stored as a surrogate pair, and ASCII.
    while (text.size() < 5 * 1024 * 1024 / 2)
        text += line;
    return text;
}

// Used as both the owner and the group by giveToNobody.
constexpr uid_t kNobody = 65534;

// Returns a path's permission bits. The 07777 mask keeps setuid, setgid and sticky and drops the
// file-type bits, so a folder with mode 0700 compares as 0700. A failed stat aborts the whole test
// run rather than returning a wrong mode.
mode_t modeOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        qFatal("cannot stat %s", qPrintable(path));
    return info.st_mode & 07777;
}

// Hands a path to kNobody as both owner and group. chown needs root here, so callers skip when
// geteuid is not 0, and any failure aborts the run.
void giveToNobody(const QString &path)
{
    if (::chown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0)
        qFatal("cannot give %s away", qPrintable(path));
}

} // namespace

// QTest runs each private slot in declaration order, once for each row of its matching _data slot.
class RecoveryJournalTest : public QObject {
    Q_OBJECT
private slots:
    void recordsComeBackExactly_data();
    void recordsComeBackExactly();
    void damagedBytesAreRecognised_data();
    void damagedBytesAreRecognised();
    void scanSkipsOwnFilesAndClearsLeftovers();
    void journalWritesAndRemovesOffTheCallingThread();
    void journalReportsAFolderItCannotMake();
    void inPlaceRecordKeepsBothVersionsUntilFinished();
    void defaultFolderFollowsXdgStateHome();
    void folderIsKeptPrivateOrRefused_data();
    void folderIsKeptPrivateOrRefused();
    void filesOfAnotherUserAreNotOffered();
};

void RecoveryJournalTest::recordsComeBackExactly_data()
{
    QTest::addColumn<RecoveryRecord>("record");
    // The row names read the second field as the byte order mark and the fourth as the final line
    // break.
    FileFormat sjis{Encoding::ShiftJis, false, LineEnding::Lf, false, {}};
    FileFormat utf16{Encoding::Utf16BE, true, LineEnding::CrLf, true, {}};
    FileFormat eucCrOnly{Encoding::EucJp, false, LineEnding::Cr, false, {}};
    FileFormat utf8BomCr{Encoding::Utf8, true, LineEnding::Cr, true, {}};
    QTest::newRow("untitled, ascii") << documentRecord(QStringLiteral("無題3"), QStringLiteral("<p>a</p>\nb"));
    // The text keeps a CRLF although the format says LF, and the round trip must give that CR back
    // as well.
    QTest::newRow("named, Japanese, Shift_JIS LF no final break")
        << documentRecord(QStringLiteral("/home/あ/ページ.htm"), QStringLiteral("日本語\n〜①\r\n"), sjis);
    QTest::newRow("EUC-JP, CR only, no final break")
        << documentRecord(QStringLiteral("/mac/古い.htm"), QStringLiteral("一\n二"), eucCrOnly);
    QTest::newRow("UTF-8 with BOM, CR only, final break")
        << documentRecord(QStringLiteral("/mac/bom.htm"), QStringLiteral("a\nb"), utf8BomCr);
    QTest::newRow("UTF-16 with BOM, empty text") << documentRecord(QStringLiteral("/tmp/a b.txt"), QString(), utf16);
    // The explicit length of 5 keeps the embedded NUL, which would otherwise end the string. The
    // row requires a lone high surrogate and a NUL to survive serialisation unchanged.
    QTest::newRow("lone surrogate, NUL, no-break space")
        << documentRecord(QStringLiteral("無題1"), QString::fromUtf16(u"a\xD800\x0000\x00A0z", 5));
    QTest::newRow("5 MB Japanese") << documentRecord(QStringLiteral("/tmp/big.htm"), largeText());
    // A copy of sjis with its set of code rows filled in, so that the format comparison also
    // covers that field.
    FileFormat sjisIbmRows = sjis;
    sjisIbmRows.shiftJisRows = ShiftJisRow::Ibm | ShiftJisRow::NecRow13;
    QTest::newRow("Shift_JIS written with IBM and NEC row 13 codes")
        << documentRecord(QStringLiteral("/srv/機種依存.htm"), QStringLiteral("Ⅰ≒"), sjisIbmRows);
    RecoveryRecord brokenLines = documentRecord(QStringLiteral("/srv/min.htm"), QStringLiteral("<p>\n<p>"));
    brokenLines.longLinesBroken = true;
    QTest::newRow("long lines broken at open") << brokenLines;
    // applicationFilePath names a file that exists while the test runs, so DiskSnapshot::ofFile
    // has a real file to look at.
    RecoveryRecord withFile = documentRecord(QCoreApplication::applicationFilePath(), QStringLiteral("a"));
    withFile.fileOnDisk = DiskSnapshot::ofFile(withFile.filePath);
    // Each newRow stores a copy of withFile, so changing fileOnDisk afterwards gives the next row
    // its own snapshot and leaves this one untouched.
    QTest::newRow("named, with the file it was opened from") << withFile;
    withFile.fileOnDisk = DiskSnapshot::ofFile(QStringLiteral("/nonexistent/新規.htm"));
    QTest::newRow("named, its file not made yet") << withFile;
    withFile.fileOnDisk = DiskSnapshot::ofFileChangedSince();
    QTest::newRow("named, its file changed since") << withFile;
    // An in-place save record carries raw bytes and a backup name instead of text, and its text
    // and longLinesBroken keep their defaults.
    RecoveryRecord inPlace;
    inPlace.kind = RecoveryRecord::InPlaceSave;
    inPlace.caption = inPlace.filePath = QStringLiteral("/srv/サイト/index.htm");
    inPlace.format = sjis;
    inPlace.savedAt = QDateTime::fromString(QStringLiteral("2026-01-02T03:04:05.006Z"), Qt::ISODateWithMs);
    // The length 6 keeps the NUL and the bytes after it. Without the length, QByteArray would stop
    // at the NUL.
    inPlace.newBytes = QByteArray("\x82\xa0\r\n\x00\xff", 6);
    inPlace.backupName = QStringLiteral("1234.old");
    QTest::newRow("in-place save, raw bytes") << inPlace;
}

// Serialises one row, parses it back and compares every field the rows set. If no record comes
// back, the parse problem is printed.
void RecoveryJournalTest::recordsComeBackExactly()
{
    QFETCH(RecoveryRecord, record);
    const QByteArray bytes = serializeRecoveryRecord(record);
    const ParsedRecoveryRecord parsed = parseRecoveryRecord(bytes);
    QVERIFY2(parsed.record, qPrintable(parsed.problem));
    QVERIFY(parsed.record->text == record.text);   // QCOMPARE would print 5 MB
    QCOMPARE(parsed.record->caption, record.caption);
    QCOMPARE(parsed.record->filePath, record.filePath);
    // Compared with == under QVERIFY, so a failure here reports only that the two differ and shows
    // no values.
    QVERIFY(parsed.record->format == record.format);
    QCOMPARE(parsed.record->savedAt, record.savedAt);
    QCOMPARE(parsed.record->kind, record.kind);
    QCOMPARE(parsed.record->newBytes, record.newBytes);
    QCOMPARE(parsed.record->backupName, record.backupName);
    QVERIFY(parsed.record->fileOnDisk == record.fileOnDisk);
    QCOMPARE(parsed.record->longLinesBroken, record.longLinesBroken);
}

// Every row must give no record and exactly the listed message. Bytes that never form a record get
// the format message. A payload shorter than its header promises gets cut. A payload that fails
// its check gets broken. A newer version number gets the version message.
void RecoveryJournalTest::damagedBytesAreRecognised_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    const QByteArray whole = serializeRecoveryRecord(documentRecord(QStringLiteral("無題1"), QStringLiteral("日本語の文章")));
    QByteArray flipped = whole;
    // Flips the lowest bit of the second-to-last byte, so the length still matches and only the
    // content check can catch the change.
    flipped[flipped.size() - 2] = char(flipped[flipped.size() - 2] ^ 0x01);
    const QString cut = QStringLiteral("書き込みの途中で切れています。");
    const QString broken = QStringLiteral("内容が壊れています。");
    QTest::newRow("empty file") << QByteArray() << QStringLiteral("復元用ファイルの形式ではありません。");
    // The marker SURIMARU-RECOVERY is 17 bytes and " 1 " adds 3. The first 20 bytes therefore hold
    // the marker and the version but no length, hash or line break, and they still read as no
    // record file at all.
    QTest::newRow("header only, cut in the middle") << whole.left(20) << QStringLiteral("復元用ファイルの形式ではありません。");
    // One byte short of the length the header gives, so this counts as cut off, not as broken.
    QTest::newRow("cut mid-character") << whole.left(whole.size() - 1) << cut;
    // indexOf finds the end of the header line. Keeping the line with its newline leaves a whole
    // header and no payload.
    QTest::newRow("cut after the header") << whole.left(whole.indexOf('\n') + 1) << cut;
    QTest::newRow("one bit flipped") << flipped << broken;
    // One extra byte gets the broken message, not cut, because only a shortfall is read as an
    // interrupted write.
    QTest::newRow("bytes appended") << whole + "x" << broken;
    // The same length as a whole record, but all zero bytes, so the marker is missing.
    QTest::newRow("zeros (a file system's lost block)") << QByteArray(whole.size(), '\0')
                                                     << QStringLiteral("復元用ファイルの形式ではありません。");
    const QByteArray noBreak = "no line break at all";
    // A hand-built header: marker, version, payload length and the payload's SHA-256 in hex, then
    // a newline. Length and hash both match, so the row shows that a payload with no line break of
    // its own is refused anyway.
    QTest::newRow("payload without a line break")
        << QByteArray("SURIMARU-RECOVERY 1 " + QByteArray::number(noBreak.size()) + ' '
                      + QCryptographicHash::hash(noBreak, QCryptographicHash::Sha256).toHex() + '\n' + noBreak)
        << broken;
    // Only the version digit changes, and length and payload stay as serialised, so the newer
    // version alone decides the message.
    QTest::newRow("later version") << QByteArray(whole).replace("RECOVERY 1 ", "RECOVERY 9 ")
                                   << QStringLiteral("このバージョンでは読めない形式です。");
}

void RecoveryJournalTest::damagedBytesAreRecognised()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    const ParsedRecoveryRecord parsed = parseRecoveryRecord(bytes);
    QVERIFY(!parsed.record);
    QCOMPARE(parsed.problem, problem);
}

// Fills a folder with journals from other runs, this run's own journal, a truncated journal, a
// temporary file, a finished save's backup and an unrelated file. It then checks what
// scanRecoveryFolder offers, what it reports and what it deletes.
void RecoveryJournalTest::scanSkipsOwnFilesAndClearsLeftovers()
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // Makes a serialised text record with savedAt shifted by the given minutes, so the files'
    // times differ from their name order.
    const auto record = [](const QString &caption, int minute) {
        RecoveryRecord r = documentRecord(caption, caption + QStringLiteral("の本文"));
        r.savedAt = r.savedAt.addSecs(60 * minute);
        return serializeRecoveryRecord(r);
    };
    writeBytes(folder + QStringLiteral("/old-1.journal"), record(QStringLiteral("/a.htm"), 2));
    writeBytes(folder + QStringLiteral("/old-2.journal"), record(QStringLiteral("無題4"), 1));
    // Its name starts with the run name passed to the scan, mine, so it is skipped. At +0 minutes
    // it is the oldest and would otherwise come first.
    writeBytes(folder + QStringLiteral("/mine-1.journal"), record(QStringLiteral("無題9"), 0));
    // Five bytes short of its length, so it lands in damaged rather than in records.
    writeBytes(folder + QStringLiteral("/old-3.journal"), record(QStringLiteral("/c.htm"), 3).chopped(5));
    // A leftover temporary file beside a journal, which the scan deletes.
    writeBytes(folder + QStringLiteral("/old-4.journal.tmp-AbC123"), "half");
    // A .old file with no record beside it, which is cleared as the backup of a completed save.
    writeBytes(folder + QStringLiteral("/done.old"), "old bytes of a save that completed");
    // Matches none of the folder's own file names and must be left in place.
    writeBytes(folder + QStringLiteral("/notes.txt"), "not ours to touch");

    const RecoveryScan scan = scanRecoveryFolder(folder, QStringLiteral("mine"));
    // old-2 (+1 minute) comes before old-1 (+2 minutes) although its name sorts after, so the
    // order follows savedAt.
    QCOMPARE(scan.records.size(), 2);
    QCOMPARE(scan.records[0].record.caption, QStringLiteral("無題4"));   // oldest first
    QCOMPARE(scan.records[0].fileName, QStringLiteral("old-2.journal"));
    QCOMPARE(scan.records[1].record.text, QStringLiteral("/a.htmの本文"));
    QCOMPARE(scan.damaged.size(), 1);
    QCOMPARE(scan.damaged[0].fileName, QStringLiteral("old-3.journal"));
    // The listing shows what was deleted. The temporary file and done.old are gone, while the own,
    // damaged and unrelated files stay.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("mine-1.journal"), QStringLiteral("notes.txt"), QStringLiteral("old-1.journal"),
                          QStringLiteral("old-2.journal"), QStringLiteral("old-3.journal")}));

    // setAsideDamagedFile returns the new path. The next scan reports nothing damaged, so the file
    // has left the folder's top level.
    const QString aside = setAsideDamagedFile(folder, scan.damaged[0].fileName);
    QVERIFY(QFile::exists(aside));
    QVERIFY(scanRecoveryFolder(folder, QStringLiteral("mine")).damaged.isEmpty());

    // A damaged record of an in-place save takes its copy of the old bytes
    // along: it is never cleared as the backup of a finished save.
    writeBytes(folder + QStringLiteral("/save.inplace"), "SURIMARU-RECOVERY 1 99 00\n");
    // save.old shares its stem with the damaged save.inplace just written, whose header claims 99
    // bytes while none follow.
    writeBytes(folder + QStringLiteral("/save.old"), "the only whole copy");
    const RecoveryScan second = scanRecoveryFolder(folder, QStringLiteral("mine"));
    QCOMPARE(second.damaged.size(), 1);
    setAsideDamagedFile(folder, second.damaged[0].fileName);
    // A further scan must not clear save.old. It has moved into damaged along with the record, and
    // the check below finds it unchanged there.
    scanRecoveryFolder(folder, QStringLiteral("mine"));
    QCOMPARE(readBytes(folder + QStringLiteral("/damaged/save.old")), QByteArray("the only whole copy"));
}

// Writes and removals are handed to the journal and are only read back after waitForDone.
void RecoveryJournalTest::journalWritesAndRemovesOffTheCallingThread()
{
    QTemporaryDir dir;
    // Three folder levels that do not exist yet, so the first write has to create the whole path.
    const QString folder = dir.filePath(QStringLiteral("state/surimaru/recovery"));
    RecoveryJournal journal(folder, QStringLiteral("run"));
    // newFileName gives a different name on each call, each starting with the run name and a dash.
    const QString first = journal.newFileName();
    const QString second = journal.newFileName();
    QVERIFY(first != second);
    QVERIFY(first.startsWith(QStringLiteral("run-")));
    const RecoveryRecord record = documentRecord(QStringLiteral("/x.htm"), largeText());
    journal.write(first, record);
    journal.write(second, documentRecord(QStringLiteral("無題1"), QStringLiteral("一")));
    // Two writes to the same name before waiting, so the file must end up holding the later one.
    journal.write(second, documentRecord(QStringLiteral("無題1"), QStringLiteral("二")));
    // Blocks until every queued write has finished, which the reads below depend on.
    journal.waitForDone();

    // 0x0077 covers the group and other bits of QFile::Permissions, so the created folder must be
    // open to its owner only.
    QCOMPARE(QFile::permissions(folder) & 0x0077, QFile::Permissions());
    const ParsedRecoveryRecord back = parseRecoveryRecord(readBytes(folder + u'/' + first));
    QVERIFY(back.record && back.record->text == record.text);
    QCOMPARE(parseRecoveryRecord(readBytes(folder + u'/' + second)).record->text, QStringLiteral("二"));
    // Counting hidden entries as well shows that no temporary file was left beside the two
    // records.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);

    journal.write(first, record);
    journal.remove(first);   // queued after the write: the write never comes back
    journal.waitForDone();
    QVERIFY(!QFile::exists(folder + u'/' + first));
}

// A plain file stands where the folder's parent should be, so making the folder fails, and the
// failure must arrive as a writeFailed signal.
void RecoveryJournalTest::journalReportsAFolderItCannotMake()
{
    QTemporaryDir dir;
    writeBytes(dir.filePath(QStringLiteral("file")), "a file where the folder would go");
    RecoveryJournal journal(dir.filePath(QStringLiteral("file/recovery")), QStringLiteral("run"));
    QSignalSpy failed(&journal, &RecoveryJournal::writeFailed);
    journal.write(journal.newFileName(), documentRecord(QStringLiteral("無題1"), QStringLiteral("x")));
    // wait runs the event loop until the signal arrives or the timeout passes, so a failure that
    // is never reported fails the test.
    QVERIFY(failed.wait());
    // The signal's second argument carries the reason, which must not be empty.
    QVERIFY(!failed[0][1].toString().isEmpty());
}

// begin returns an empty string on success. Each record keeps the old bytes in a backup named in
// the record, and finish removes only that save's files.
void RecoveryJournalTest::inPlaceRecordKeepsBothVersionsUntilFinished()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    const QString target = dir.filePath(QStringLiteral("page.htm"));
    InPlaceSaveRecord first;
    // The recovery folder does not exist yet, so begin must create it. target is never written,
    // because begin takes the old bytes as an argument.
    QCOMPARE(first.begin(folder, target, "old bytes", "new bytes"), QString());
    // A second save while the first one's files are still there (as after a
    // kill) gets its own files and leaves the first one's alone.
    InPlaceSaveRecord second;
    QCOMPARE(second.begin(folder, target, "partial", "newer bytes"), QString());

    // The order of the found records is not fixed, so the old bytes are collected and sorted
    // before comparing.
    QList<StoredRecoveryRecord> found = interruptedSavesOf(folder, target);
    QCOMPARE(found.size(), 2);
    QStringList olds;
    for (const StoredRecoveryRecord &stored : found)
        olds << QString::fromLatin1(readBytes(folder + u'/' + stored.record.backupName));
    olds.sort();
    QCOMPARE(olds, (QStringList{QStringLiteral("old bytes"), QStringLiteral("partial")}));

    // Finishing the second save leaves the first save's record and backup, whose bytes are checked
    // below.
    second.finish();
    found = interruptedSavesOf(folder, target);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].record.newBytes, QByteArray("new bytes"));
    QCOMPARE(found[0].record.filePath, target);
    QCOMPARE(readBytes(folder + u'/' + found[0].record.backupName), QByteArray("old bytes"));
    first.finish();
    // Once both saves finish, nothing is left, hidden files included.
    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Sets XDG_STATE_HOME to a path with non-ASCII characters and expects surimaru/recovery under it.
// It then unsets the variable and expects the fallback under the home folder's .local/state.
void RecoveryJournalTest::defaultFolderFollowsXdgStateHome()
{
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/tmp/状態");
    QCOMPARE(defaultRecoveryFolder(), QStringLiteral("/tmp/状態/surimaru/recovery"));
    qunsetenv("XDG_STATE_HOME");
    QCOMPARE(defaultRecoveryFolder(), QDir::homePath() + QStringLiteral("/.local/state/surimaru/recovery"));
    // Puts the saved value back for the tests that follow.
    qputenv("XDG_STATE_HOME", saved);
}

// mode is the folder's starting mode (-1 means no folder), anotherUsers says whether the folder is
// first handed to kNobody, and modeAfter is the mode it must have afterwards. Folders owned by the
// test are tightened to 0700. Another user's folder keeps its mode, even 0777, and is refused.
void RecoveryJournalTest::folderIsKeptPrivateOrRefused_data()
{
    QTest::addColumn<int>("mode");            // -1: no folder yet
    QTest::addColumn<bool>("anotherUsers");
    QTest::addColumn<int>("modeAfter");
    QTest::newRow("missing") << -1 << false << 0700;
    QTest::newRow("own, rwxrwxrwx") << 0777 << false << 0700;
    QTest::newRow("own, rwxr-x---") << 0750 << false << 0700;
    QTest::newRow("own, rwx------") << 0700 << false << 0700;
    QTest::newRow("another user's, rwx------") << 0700 << true << 0700;
    QTest::newRow("another user's, rwxrwxrwx") << 0777 << true << 0777;
}

void RecoveryJournalTest::folderIsKeptPrivateOrRefused()
{
    QFETCH(int, mode);
    QFETCH(bool, anotherUsers);
    QFETCH(int, modeAfter);
    // Handing a folder away takes root, so rows with another owner are skipped otherwise.
    if (anotherUsers && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    if (mode >= 0) {
        QVERIFY(QDir().mkdir(folder));
        // chmod sets the exact mode, because the mode mkdir gives is cut down by the process
        // umask.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)), 0);
        if (anotherUsers)
            giveToNobody(folder);
    }

    // makeRecoveryFolder returns an empty string when the folder can be used, and otherwise the
    // reason.
    const QString failure = makeRecoveryFolder(folder);
    // Checked before the refusal, so a refused folder is shown to keep its mode. The row another
    // user's, rwxrwxrwx stays 0777 even though root could change it.
    QCOMPARE(modeOf(folder), mode_t(modeAfter));
    if (!anotherUsers) {
        QCOMPARE(failure, QString());
        return;
    }
    // A folder owned by another user is refused even at 0700.
    QVERIFY2(failure.contains(QStringLiteral("ほかのユーザー")), qPrintable(failure));
    // Nothing is written there, and the journal says why.
    RecoveryJournal journal(folder, QStringLiteral("run"));
    QSignalSpy failed(&journal, &RecoveryJournal::writeFailed);
    journal.write(journal.newFileName(), documentRecord(QStringLiteral("無題1"), QStringLiteral("x")));
    QVERIFY(failed.wait());
    // The journal reports the very message makeRecoveryFolder gave, and it writes no file, hidden
    // ones included.
    QCOMPARE(failed[0][1].toString(), failure);
    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Runs as root only. A journal handed to kNobody, and an in-place save whose .inplace files are
// handed over, must both be reported as damaged with the ownership reason. The test's own journal
// is then the only record offered.
void RecoveryJournalTest::filesOfAnotherUserAreNotOffered()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("recovery"));
    QCOMPARE(makeRecoveryFolder(folder), QString());
    const QString target = dir.filePath(QStringLiteral("page.htm"));
    // Owned by the test's user and not named after the run passed to the scan, so it is the one
    // record offered.
    writeBytes(folder + QStringLiteral("/own-1.journal"),
               serializeRecoveryRecord(documentRecord(QStringLiteral("無題1"), QStringLiteral("mine"))));
    writeBytes(folder + QStringLiteral("/planted-1.journal"),
               serializeRecoveryRecord(documentRecord(QStringLiteral("/etc/page.htm"), QStringLiteral("theirs"))));
    giveToNobody(folder + QStringLiteral("/planted-1.journal"));
    InPlaceSaveRecord planted;
    // begin writes the save's files as the test's user, and the loop below hands only the .inplace
    // files to kNobody.
    QCOMPARE(planted.begin(folder, target, "old", "planted new bytes"), QString());
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.inplace")}, QDir::Files))
        giveToNobody(folder + u'/' + name);

    const RecoveryScan scan = scanRecoveryFolder(folder, QStringLiteral("mine"));
    QCOMPARE(scan.records.size(), 1);
    QCOMPARE(scan.records[0].record.text, QStringLiteral("mine"));
    // The two handed-over files are the ones reported as damaged.
    QCOMPARE(scan.damaged.size(), 2);
    for (const DamagedRecoveryFile &file : scan.damaged)
        QVERIFY2(file.problem.contains(QStringLiteral("ほかのユーザー")), qPrintable(file.problem));
    // The handed-over save does not show up as an interrupted save of its target either.
    QVERIFY(interruptedSavesOf(folder, target).isEmpty());
}

// Builds a main with a QCoreApplication, which applicationFilePath and QSignalSpy::wait need, and
// no GUI. The moc include supplies the meta-object code for the Q_OBJECT class declared in this
// file.
QTEST_GUILESS_MAIN(RecoveryJournalTest)
#include "tst_recovery_journal.moc"
