/*
 * Drives the file commands of a TestWindow through scripted dialogs and checks captions, status
 * panels, document counts and the exact bytes left on disk. Each test queues answers in w.dialogs
 * (openAnswers, saveAnswers, messageAnswers) and then has w.run issue a command by name; a dialog
 * with nothing queued counts as cancelled. The requests and messages the commands raise are
 * recorded so they can be inspected afterwards. Files live in the window's own folder through
 * w.path and are written and read with writeBytes and readBytes, so line breaks and encodings can
 * be compared byte for byte.
 */
#include "file_bytes.h"
#include "test_window.h"
#include "typing.h"

#include "files/file_commands.h"
#include "shell/status_panels.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace surimaru;
using namespace surimaru::testing;

// Each private slot is one Qt Test case, and QTEST_MAIN runs them in declaration order; a slot
// ending in _data supplies the rows for the slot of the same name.
class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void newNumbersKeepRising();
    void openReadsTheWholeFile();
    void openOfAMissingNameGivesAnEmptyDocumentUnderThatName();
    void openRefusesWhatIsNoReadableText_data();
    void openRefusesWhatIsNoReadableText();
    void cancelledOpenChangesNothing();
    void saveWritesTextAndOneLineBreak();
    void openThenSaveNeverGrowsTheFile();
    void unchangedFileComesBackByteForByte_data();
    void unchangedFileComesBackByteForByte();
    void saveOfAnUnmodifiedDocumentWritesNothing();
    void saveOfAnUntitledDocumentAsksForAName();
    void saveAsRenamesAndShowsTheNewName();
    void unencodableTextAsksBeforeSavingAsUtf8_data();
    void unencodableTextAsksBeforeSavingAsUtf8();
    void saveWritesThroughASymbolicLinkAndKeepsPermissions();
    void saveRefusesAFifo();
};

// Numbers in untitled captions only grow. The window starts with number 0, and closing the window
// numbered 2 does not free its number, so the next New gets 3. Status panel 1 follows the active
// caption.
void FileCommandsTest::newNumbersKeepRising()
{
    TestWindow w;
    w.run(QStringLiteral("FileNew"));
    QCOMPARE(w.active()->caption(), QStringLiteral("無題1"));
    w.run(QStringLiteral("FileNew"));
    QCOMPARE(w.active()->caption(), QStringLiteral("無題2"));
    w.run(QStringLiteral("FileClose"));
    w.run(QStringLiteral("FileNew"));
    QCOMPARE(w.active()->caption(), QStringLiteral("無題3"));
    QCOMPARE(w->statusPanels()->panelText(1), QStringLiteral("無題3"));
}

void FileCommandsTest::openReadsTheWholeFile()
{
    TestWindow w;
    // Longer than the 59000 bytes that would once have been read.
    QByteArray bytes;
    // Rows are 15 to 18 bytes long depending on the digits of i: 10×15 + 90×16 + 900×17 + 3000×18
    // = 70890 bytes in all.
    for (int i = 0; i < 4000; ++i)
        bytes += "<p>line " + QByteArray::number(i) + "</p>\r\n";
    QVERIFY(bytes.size() > 59001);
    const QString path = w.path(QStringLiteral("long.htm"));
    writeBytes(path, bytes);

    // Editing the starting document makes it modified, so the opened file has to appear beside it;
    // the count of 2 shows it was kept.
    w.active()->textControl()->insertPlainText(QStringLiteral("x"));
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));

    DocumentWindow *opened = w.active();
    QCOMPARE(opened->caption(), path);
    QCOMPARE(w->documentCount(), 2);
    QVERIFY(!opened->isChanged());
    // Panel 4 is empty while the document is unmodified; cancelledOpenChangesNothing shows the
    // text it holds once the document is changed.
    QCOMPARE(w->statusPanels()->panelText(4), QString());
    // The final CRLF is not part of the text and every other CRLF becomes one '\n', so 4000 lines
    // give 3999 breaks.
    QVERIFY(opened->text().endsWith(QStringLiteral("<p>line 3999</p>")));
    QCOMPARE(opened->text().count(u'\n'), 3999);
}

// A name that does not exist yet opens as an empty document under that name, with no file created
// and no message. The first save then creates the file, and its one line gets a CRLF.
void FileCommandsTest::openOfAMissingNameGivesAnEmptyDocumentUnderThatName()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("new-page.htm"));
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    QCOMPARE(w.active()->caption(), path);
    QCOMPARE(w.active()->text(), QString());
    QVERIFY(!QFile::exists(path));
    QVERIFY(w.dialogs.messages.isEmpty());

    typeText(w.active(), QStringLiteral("abc"));
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(readBytes(path), QByteArray("abc\r\n"));
}

void FileCommandsTest::openRefusesWhatIsNoReadableText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("picture") << "picture";
}

// Each row puts a different non-text entry at the same path: a directory, a named pipe with mode
// 0600, or a copied PNG fixture. Each is refused with exactly one Critical message containing the
// path, and only the starting document remains.
void FileCommandsTest::openRefusesWhatIsNoReadableText()
{
    QFETCH(QString, kind);
    TestWindow w;
    const QString path = w.path(kind);
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::copy(QStringLiteral(FIXTURES_DIR "/encodings/picture.png"), path));

    w.dialogs.openAnswers << path;
    // Opening a FIFO for reading waits until some writer opens it, so the command has to tell what
    // the entry is before it reads anything.
    w.run(QStringLiteral("FileOpen"));   // must not block on the FIFO

    QCOMPARE(w->documentCount(), 1);
    QCOMPARE(w.active()->caption(), QStringLiteral("無題0"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].title, QStringLiteral("エラー"));
    QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Critical);
    QVERIFY(w.dialogs.messages[0].text.contains(path));
}

void FileCommandsTest::cancelledOpenChangesNothing()
{
    TestWindow w;
    typeText(w.active(), QStringLiteral("x"));
    w.run(QStringLiteral("FileOpen"));   // no answer scripted: cancel
    QCOMPARE(w->documentCount(), 1);
    QCOMPARE(w->statusPanels()->panelText(4), QStringLiteral("変更あり"));
    QCOMPARE(w.dialogs.openRequests.size(), 1);
    // The filter pairs a label with its patterns, separating the fields with '|' and the patterns
    // with ';', and ends with a '|'.
    QCOMPARE(w.dialogs.openRequests[0].filter,
             QStringLiteral("HTMLファイル|*.htm;*.html|テキスト文書|*.txt|すべてのファイル|*.*|"));
}

void FileCommandsTest::saveWritesTextAndOneLineBreak()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    typeText(w.active(), QStringLiteral("abc"));
    w.dialogs.saveAnswers << path;
    // The untitled document has no path, so this save asks for a name. The second FileSave uses
    // the stored path, which is why only one answer is queued.
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(readBytes(path), QByteArray("abc\r\n"));
    QCOMPARE(w.active()->caption(), path);
    QVERIFY(!w.active()->isChanged());
    QCOMPARE(w->statusPanels()->panelText(4), QString());
    QCOMPARE(w.dialogs.saveRequests[0].defaultSuffix, QStringLiteral("htm"));

    // Line breaks go to disk as CRLF; Japanese as UTF-8 in a new document.
    typeText(w.active(), QStringLiteral("\n日本語"));
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(readBytes(path), QStringLiteral("abc\r\n日本語\r\n").toUtf8());
}

void FileCommandsTest::openThenSaveNeverGrowsTheFile()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    const QByteArray original = QStringLiteral("<p>一</p>\r\n<p>二</p>\r\n").toUtf8();
    writeBytes(path, original);
    // Three rounds show that the final CRLF is not added again on each cycle: opening drops it
    // from the text, and saving puts exactly one back.
    for (int round = 0; round < 3; ++round) {
        w.dialogs.openAnswers << path;
        w.run(QStringLiteral("FileOpen"));
        // A change that leaves the text as it was.
        typeText(w.active(), QStringLiteral("x"));
        QTest::keyClick(w.active()->textControl(), Qt::Key_Backspace);
        QVERIFY(w.active()->isChanged());
        w.run(QStringLiteral("FileSave"));
        QCOMPARE(readBytes(path), original);
        // Each round closes its window so that the next open starts from the file alone.
        w.run(QStringLiteral("FileClose"));
    }
}

void FileCommandsTest::unchangedFileComesBackByteForByte_data()
{
    QTest::addColumn<QString>("fixture");
    // Each row is named after its fixture file under FIXTURES_DIR "/encodings".
    for (const char *name : {"shift_jis.htm", "euc_jp.htm", "iso_2022_jp.txt", "utf8_bom.htm",
                             "utf8_lf.htm", "no_final_break.htm", "ascii_declared_sjis.htm", "empty.txt",
                             "old_mac_cr.htm", "paragraph_separator.htm", "utf8_two_boms.htm",
                             "utf16le_two_boms.txt", "utf16le_bom.htm", "utf16be_bom.htm",
                             "shift_jis_undeclared.htm", "euc_jp_undeclared.htm"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void FileCommandsTest::unchangedFileComesBackByteForByte()
{
    // Through the real editor: no-break spaces, line breaks and encodings survive.
    QFETCH(QString, fixture);
    TestWindow w;
    const QByteArray original = readBytes(QStringLiteral(FIXTURES_DIR "/encodings/") + fixture);
    const QString path = w.path(fixture);
    // The fixture is copied into the test folder so that the save never touches the shared
    // original.
    writeBytes(path, original);
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    typeText(w.active(), QStringLiteral("x"));
    QTest::keyClick(w.active()->textControl(), Qt::Key_Backspace);
    w.run(QStringLiteral("FileSave"));
    // No message may appear, for example a question about characters the detected encoding cannot
    // hold.
    QVERIFY(w.dialogs.messages.isEmpty());
    QCOMPARE(readBytes(path), original);
}

void FileCommandsTest::saveOfAnUnmodifiedDocumentWritesNothing()
{
    TestWindow w;
    // An unmodified untitled document is not saved, so no name is asked for.
    w.run(QStringLiteral("FileSave"));
    QVERIFY(w.dialogs.saveRequests.isEmpty());

    const QString path = w.path(QStringLiteral("gone.htm"));
    writeBytes(path, "abc\r\n");
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    // The file is removed after opening. The unmodified save must not write it again.
    QVERIFY(QFile::remove(path));
    w.run(QStringLiteral("FileSave"));
    QVERIFY(!QFile::exists(path));
}

// Cancelling the save dialog leaves the caption, the modified flag and the panel 4 text exactly as
// they were.
void FileCommandsTest::saveOfAnUntitledDocumentAsksForAName()
{
    TestWindow w;
    typeText(w.active(), QStringLiteral("x"));
    w.run(QStringLiteral("FileSave"));   // cancelled
    QCOMPARE(w.dialogs.saveRequests.size(), 1);
    QCOMPARE(w.active()->caption(), QStringLiteral("無題0"));
    QVERIFY(w.active()->isChanged());
    QCOMPARE(w->statusPanels()->panelText(4), QStringLiteral("変更あり"));
}

void FileCommandsTest::saveAsRenamesAndShowsTheNewName()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("renamed.htm"));
    // Save As writes even an unmodified document.
    w.dialogs.saveAnswers << path;
    // The empty starting document is unmodified, yet Save As still asks for a name and writes the
    // file.
    w.run(QStringLiteral("FileSaveAs"));
    // An empty document has no line to end: the file is empty.
    QCOMPARE(readBytes(path), QByteArray(""));
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(w.active()->caption(), path);
    QCOMPARE(w->statusPanels()->panelText(1), path);
}

void FileCommandsTest::unencodableTextAsksBeforeSavingAsUtf8_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::addColumn<bool>("changedAfter");
    // With No, the file keeps its Shift_JIS bytes and the document stays modified. With Yes, the
    // whole text goes out as UTF-8 and the modified flag clears.
    QTest::newRow("no: file untouched") << QMessageBox::No << QByteArray("\x93\xFA\r\n") << true;
    QTest::newRow("yes: saved as utf-8") << QMessageBox::Yes << QStringLiteral("日😀\r\n").toUtf8() << false;
}

void FileCommandsTest::unencodableTextAsksBeforeSavingAsUtf8()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QByteArray, fileAfter);
    QFETCH(bool, changedAfter);

    TestWindow w;
    const QString path = w.path(QStringLiteral("sjis.htm"));
    writeBytes(path, "\x93\xFA\r\n");   // 日 in Shift_JIS
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    // The encoding is detected from the bytes alone, since the file has no declaration.
    QCOMPARE(w.active()->fileFormat().encoding, Encoding::ShiftJis);
    w.active()->textControl()->moveCursor(QTextCursor::End);
    w.active()->textControl()->insertPlainText(QStringLiteral("😀"));

    w.dialogs.messageAnswers << answer;
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    // The message names the character by its code point in hex, 1F600, and by the line it is on.
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("1F600")));
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("1行目")));
    QCOMPARE(readBytes(path), fileAfter);
    QCOMPARE(w.active()->isChanged(), changedAfter);
}

void FileCommandsTest::saveWritesThroughASymbolicLinkAndKeepsPermissions()
{
    TestWindow w;
    const QString target = w.path(QStringLiteral("target.htm"));
    const QString link = w.path(QStringLiteral("link.htm"));
    writeBytes(target, "old\r\n");
    // The target gets mode 0640 (owner read and write, group read) before the link is made to
    // point at it.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QVERIFY(QFile::link(target, link));

    w.dialogs.openAnswers << link;
    w.run(QStringLiteral("FileOpen"));
    typeText(w.active(), QStringLiteral("new "));
    w.run(QStringLiteral("FileSave"));

    // The link is still a symbolic link, so the save wrote into the target instead of putting a
    // new file in the link's place.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("new old\r\n"));
    // The mask 0x7777 keeps every permission flag Qt defines. ReadUser and WriteUser show up
    // because Qt reports them for a file the current user owns.
    QCOMPARE(QFile::permissions(target) & 0x7777,
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    // No temporary file is left beside it.
    QCOMPARE(QDir(w.folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

// Save As onto a named pipe is refused with one error message. The pipe stays a non-regular entry,
// and the document keeps its untitled caption and its modified flag.
void FileCommandsTest::saveRefusesAFifo()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    typeText(w.active(), QStringLiteral("x"));
    w.dialogs.saveAnswers << path;
    w.run(QStringLiteral("FileSaveAs"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].title, QStringLiteral("エラー"));
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    QCOMPARE(w.active()->caption(), QStringLiteral("無題0"));
    QVERIFY(w.active()->isChanged());
}

// QTEST_MAIN creates the application object and runs every slot. The moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(FileCommandsTest)
#include "tst_file_commands.moc"
