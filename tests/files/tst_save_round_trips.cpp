/*
 * Drives the editor's named file commands through a test window and checks what reaches the disk.
 * Each test writes bytes into the window's folder, puts the path in w.dialogs.openAnswers and runs
 * FileOpen. It then edits through the text control or the typing helpers, runs FileSave or
 * FileSaveAs, and compares the bytes read back with the expected ones. It also counts the entries
 * in w.dialogs.messages after open and again after save, so a notice given at open must not come
 * back at save. The _data slots fill the rows that their namesakes fetch with QFETCH.
 */
#include "file_bytes.h"
#include "test_window.h"
#include "typing.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace surimaru;
using namespace surimaru::testing;

// Save through the real editor and the file commands: what a file holds comes
// back, or the user is told before anything is written.
class SaveRoundTripsTest : public QObject {
    Q_OBJECT
private slots:
    // QTest runs each _data slot before the slot of the same name, once per row it adds.
    void paragraphSeparatorsStayThroughEdits_data();
    void paragraphSeparatorsStayThroughEdits();
    void mixedLineEndingsAreToldOnceAtOpen();
    void utf8InsteadSetsTheDeclaredCharsetInOneUndoableStep_data();
    void utf8InsteadSetsTheDeclaredCharsetInOneUndoableStep();
    void emptyFileFilledEndsWithALineBreakLikeANewDocument();
    void codesAndEscapesComeBackOrAreToldAtOpen_data();
    void codesAndEscapesComeBackOrAreToldAtOpen();
    void nulFromUtf16SavedAsUtf8OpensAgain();
};

void SaveRoundTripsTest::paragraphSeparatorsStayThroughEdits_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("expected");
    // The file's CRLF comes back as "\n" in the editor text, so the expected text holds "\n" here
    // and the save comparison turns it back into "\r\n".
    const QString line1 = QStringLiteral("<p>段落\u2029区切り</p>\n");
    // The file has no line break after the second line, so the "!" typed at End lands directly
    // after "</p>". The save is expected to add no final CRLF.
    const QString line2 = QStringLiteral("<p>\uFDD0\uFDD1 \uFDD2</p>!");
    QTest::newRow("typed at the end") << QStringList() << line1 + line2;
    // toUpper acts on the whole text, so "<p>" becomes "<P>". The separators and noncharacters
    // have no case and must come through unchanged.
    QTest::newRow("upper case") << QStringList{QStringLiteral("EditBig")} << (line1 + line2).toUpper();
    // Select all and then bold wraps the entire text, including both lines and the typed "!", in a
    // single <b>…</b> pair.
    QTest::newRow("all in bold") << QStringList{QStringLiteral("EditAll"), QStringLiteral("TagBold")}
                                 << QStringLiteral("<b>") + line1 + line2 + QStringLiteral("</b>");
}

void SaveRoundTripsTest::paragraphSeparatorsStayThroughEdits()
{
    // The editor control takes U+2029, U+FDD0 and U+FDD1 for line breaks; an
    // opened file keeps them as characters, also through whole-text commands.
    QFETCH(QStringList, commands);
    QFETCH(QString, expected);
    TestWindow w;
    const QString path = w.path(QStringLiteral("separators.htm"));
    writeBytes(path, QStringLiteral("<p>段落\u2029区切り</p>\r\n<p>\uFDD0\uFDD1 \uFDD2</p>").toUtf8());
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    // Only the CRLF may split blocks. If U+2029, U+FDD0 or U+FDD1 became a block break, the count
    // would go above 2.
    QCOMPARE(w.active()->textControl()->document()->blockCount(), 2);
    w.active()->textControl()->moveCursor(QTextCursor::End);
    typeText(w.active(), QStringLiteral("!"));
    for (const QString &command : commands)
        w.run(command);
    QCOMPARE(w.active()->text(), expected);
    w.run(QStringLiteral("FileSave"));
    // Every "\n" is written back as CRLF because the file was CRLF. The byte count matches the
    // original plus the typed and command-added characters.
    QCOMPARE(readBytes(path), QString(expected).replace(u'\n', QStringLiteral("\r\n")).toUtf8());
}

void SaveRoundTripsTest::mixedLineEndingsAreToldOnceAtOpen()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("mixed.htm"));
    // Two CRLF endings and one bare LF after "b" make the line endings mixed.
    writeBytes(path, "a\r\nb\nc\r\n");
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    // Exactly one Information notice at open, naming the file and CRLF.
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Information);
    QVERIFY(w.dialogs.messages[0].text.contains(path));
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("CRLF")));
    // Giving the notice does not mark the document as changed.
    QVERIFY(!w.active()->isChanged());

    // Typing a character and deleting it leaves the text as it was but goes through an edit before
    // Save.
    typeText(w.active(), QStringLiteral("x"));
    QTest::keyClick(w.active()->textControl(), Qt::Key_Backspace);
    w.run(QStringLiteral("FileSave"));
    // The bare LF after "b" is written as CRLF, so the whole file ends up with one line ending.
    QCOMPARE(readBytes(path), QByteArray("a\r\nb\r\nc\r\n"));
    // Save adds no second message; the notice at open was the only one.
    QCOMPARE(w.dialogs.messages.size(), 1);
}

void SaveRoundTripsTest::utf8InsteadSetsTheDeclaredCharsetInOneUndoableStep_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::addColumn<QString>("textAfter");
    // The page declares Shift_JIS and holds one double-byte character followed by CRLF. Row "no"
    // expects these exact bytes back, so nothing is written.
    const QByteArray sjisPage = "<meta charset=\"Shift_JIS\">\r\n\x93\xFA\r\n";   // 日
    QTest::newRow("no: page and file as they were")
        << QMessageBox::No << sjisPage << QStringLiteral("<meta charset=\"Shift_JIS\">\n日¥");
    // Row "yes" expects the declaration rewritten to UTF-8, the whole file written in UTF-8 with
    // CRLF endings, and the final CRLF kept.
    QTest::newRow("yes: utf-8 declared and written")
        << QMessageBox::Yes << QStringLiteral("<meta charset=\"UTF-8\">\r\n日¥\r\n").toUtf8()
        << QStringLiteral("<meta charset=\"UTF-8\">\n日¥");
}

void SaveRoundTripsTest::utf8InsteadSetsTheDeclaredCharsetInOneUndoableStep()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QByteArray, fileAfter);
    QFETCH(QString, textAfter);
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, "<meta charset=\"Shift_JIS\">\r\n\x93\xFA\r\n");
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    w.active()->textControl()->moveCursor(QTextCursor::End);
    // U+00A5 has no form in this page's Shift_JIS encoding, so Save has to ask.
    typeText(w.active(), QStringLiteral("¥"));   // would read back as a backslash

    // The answer is queued before FileSave so that the one question Save asks takes it.
    w.dialogs.messageAnswers << answer;
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    // The question names the character by its code point and the charset the page declares.
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("U+00A5")));
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("charset=Shift_JIS")));
    QCOMPARE(readBytes(path), fileAfter);
    // With "no", the editor text still holds the typed character even though the file is
    // untouched.
    QCOMPARE(w.active()->text(), textAfter);

    if (answer == QMessageBox::Yes) {
        // One Undo takes back the declaration, not the typed character.
        w.active()->textControl()->setFocus();
        // Ctrl+Z goes to the text control, which setFocus made the focus widget.
        QTest::keyClick(w.active()->textControl(), Qt::Key_Z, Qt::ControlModifier);
        // After one Undo the declaration reads Shift_JIS again, and the typed character is still
        // there.
        QCOMPARE(w.active()->text(), QStringLiteral("<meta charset=\"Shift_JIS\">\n日¥"));
    }
}

void SaveRoundTripsTest::emptyFileFilledEndsWithALineBreakLikeANewDocument()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("touched.htm"));
    // A zero-byte file is opened, so the test starts from an empty document with a path.
    writeBytes(path, QByteArray());
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    typeText(w.active(), QStringLiteral("abc"));
    w.run(QStringLiteral("FileSave"));
    // Saved with text, the file gets a final CRLF like a new document: "abc" becomes "abc\r\n".
    QCOMPARE(readBytes(path), QByteArray("abc\r\n"));
    // Emptied again, it is an empty file again.
    w.active()->textControl()->selectAll();
    QTest::keyClick(w.active()->textControl(), Qt::Key_Delete);
    w.run(QStringLiteral("FileSave"));
    // encodeDocument alone is expected to turn an empty text into "\r\n" (see the encoding tests).
    // Save of the emptied document is expected to write zero bytes.
    QCOMPARE(readBytes(path), QByteArray());
}

void SaveRoundTripsTest::codesAndEscapesComeBackOrAreToldAtOpen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("toldAtOpen");   // empty: no notice
    QTest::addColumn<QByteArray>("saved");

    const QByteArray necSelected = "<p>\xEE\xE0\xED\x95</p>\r\n";   // 髙﨑
    // The row name gives the character pair; these codes must come back unchanged, with no notice.
    QTest::newRow("髙﨑 as NEC-selected EEE0 ED95") << necSelected << QString() << necSelected;
    const QByteArray escapePage = "<meta charset=\"iso-2022-jp\">\r\n<p>a\x1B[31mb</p>\r\n";
    // An ESC byte in an ASCII page that declares iso-2022-jp must survive unchanged, with no
    // notice.
    QTest::newRow("ascii page with ESC [31m, declaring iso-2022-jp") << escapePage << QString() << escapePage;
    QTest::newRow("纊 ED40 CRLF 纊 FA5C") << QByteArray("\xED\x40\r\n\xFA\x5C\r\n")
                                         << QStringLiteral("「纊」 2行目: FA 5C → ED 40")
                                         << QByteArray("\xED\x40\r\n\xED\x40\r\n");
}

void SaveRoundTripsTest::codesAndEscapesComeBackOrAreToldAtOpen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, toldAtOpen);
    QFETCH(QByteArray, saved);
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, bytes);
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    // The expected count comes from the row: no notice when toldAtOpen is empty, one otherwise.
    QCOMPARE(w.dialogs.messages.size(), toldAtOpen.isEmpty() ? 0 : 1);
    if (!toldAtOpen.isEmpty()) {
        QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Information);
        QVERIFY(w.dialogs.messages[0].text.contains(path));
        // On failure, QVERIFY2 prints the whole notice, so a wording difference is visible.
        QVERIFY2(w.dialogs.messages[0].text.contains(toldAtOpen), qPrintable(w.dialogs.messages[0].text));
    }

    // Changed and changed back: Save writes without a question.
    typeText(w.active(), QStringLiteral("x"));
    QTest::keyClick(w.active()->textControl(), Qt::Key_Backspace);
    w.run(QStringLiteral("FileSave"));
    // The count after Save equals the count after open, so Save asked nothing.
    QCOMPARE(w.dialogs.messages.size(), toldAtOpen.isEmpty() ? 0 : 1);
    QCOMPARE(readBytes(path), saved);
}

void SaveRoundTripsTest::nulFromUtf16SavedAsUtf8OpensAgain()
{
    TestWindow w;
    const QString utf16Path = w.path(QStringLiteral("nul16.txt"));
    // The explicit length of 12 keeps the embedded NULs. It covers the FF FE byte order mark, then
    // 'a', NUL, 'b', CR and LF in UTF-16LE.
    writeBytes(utf16Path, QByteArray("\xFF\xFE" "a\0\0\0b\0\r\0\n\0", 12));
    w.dialogs.openAnswers << utf16Path;
    w.run(QStringLiteral("FileOpen"));
    const QString text = w.active()->text();
    // The text is "a", NUL, "b": three units, with the final CRLF taken as the file's final line
    // break.
    QCOMPARE(text, QStringView(u"a\0b", 3).toString());

    const QString utf8Path = w.path(QStringLiteral("nul8.txt"));
    // The opened file's format is copied, and only the encoding and the byte order mark are
    // changed for Save As.
    FileFormat utf8 = w.active()->fileFormat();
    utf8.encoding = Encoding::Utf8;
    utf8.byteOrderMark = false;
    w.dialogs.saveAnswers << utf8Path;
    // The Save As dialog takes both the path and this format from the queued answers.
    w.dialogs.saveFormatAnswers << utf8;
    w.run(QStringLiteral("FileSaveAs"));
    // Five bytes: the NUL is written as a single zero byte, and the final line break comes back as
    // CRLF.
    QCOMPARE(readBytes(utf8Path), QByteArray("a\0b\r\n", 5));

    w.dialogs.openAnswers << utf8Path;
    w.run(QStringLiteral("FileOpen"));
    // decodeDocument refuses "abc\0def" in the encoding tests. Opening this UTF-8 file with a NUL
    // is expected to give no message.
    QCOMPARE(w.dialogs.messages.size(), 0);
    QCOMPARE(w.active()->text(), text);
    // With no byte order mark, the encoding is still expected to be found as UTF-8.
    QCOMPARE(w.active()->fileFormat().encoding, Encoding::Utf8);
}

// QTEST_MAIN creates a QApplication, which the windows and key clicks need.
QTEST_MAIN(SaveRoundTripsTest)
#include "tst_save_round_trips.moc"
