/*
 * Checks how a document's encoding, byte order mark and line ending are detected, shown and
 * changed. Files are opened through FileOpen with the path queued in w.dialogs.openAnswers, and
 * status panel 5 shows the active document's format. Save As takes its format from
 * w.dialogs.saveFormatAnswers, writes the text in that format and rewrites the page's charset
 * declaration to match, but only when something is written. The EditReopen commands decode the
 * file's bytes again in a chosen encoding as one undoable step, refusing bytes that do not decode.
 */
#include "file_bytes.h"
#include "other_program.h"
#include "test_window.h"
#include "typing.h"

#include "shell/status_panels.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QStringEncoder>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Queues the path as the Open dialog's answer. The returned document is whatever is active
// afterwards, which callers take to be the opened file.
DocumentWindow *openFile(TestWindow &w, const QString &name, const QByteArray &bytes)
{
    const QString path = w.path(name);
    writeBytes(path, bytes);
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    return w.active();
}

// Builds a FileFormat from its three fields.
FileFormat formatOf(Encoding encoding, bool bom, LineEnding lineEnding)
{
    FileFormat format;
    format.encoding = encoding;
    format.byteOrderMark = bom;
    format.lineEnding = lineEnding;
    return format;
}

// Declares utf-8 and has one LF line break; the Save As tests expect the declared name to be
// rewritten.
const QString kPage = QStringLiteral("<meta charset=\"utf-8\">\n日本");

} // namespace

class EncodingChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void panelShowsHowTheFileIsWritten_data();
    void panelShowsHowTheFileIsWritten();
    void panelFollowsTheActiveDocument();
    void saveAsWritesTheChosenFormat_data();
    void saveAsWritesTheChosenFormat();
    void saveAsListsUnencodableCharactersBeforeWriting();
    void saveAsThatWritesNothingKeepsTheDeclaration_data();
    void saveAsThatWritesNothingKeepsTheDeclaration();
    void reopenDecodesTheBytesAgain_data();
    void reopenDecodesTheBytesAgain();
    void reopenWithUnsavedChangesAsksFirst_data();
    void reopenWithUnsavedChangesAsksFirst();
};

// Each row gives the raw bytes of a file and the panel 5 label expected for it, with or without a
// BOM.
void EncodingChoiceTest::panelShowsHowTheFileIsWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("panel");
    QTest::newRow("a CRLF") << QByteArray("a\r\n") << "UTF-8 / CRLF";
    QTest::newRow("BOM a LF") << QByteArray("\xEF\xBB\xBF" "a\n") << "UTF-8 (BOM付き) / LF";
    QTest::newRow("日 sjis CR") << QByteArray("\x93\xFA\r") << "Shift_JIS / CR";
    QTest::newRow("日 euc LF") << QByteArray("\xC6\xFC\xCB\xDC\xA4\xCE\n") << "EUC-JP / LF";
    QTest::newRow("日 jis CRLF") << QByteArray("\x1B$BF|\x1B(B\r\n") << "ISO-2022-JP / CRLF";
    // The explicit lengths are needed because these UTF-16 bytes contain zero bytes, where a plain
    // C string would end.
    QTest::newRow("FFFE a CRLF") << QByteArray("\xFF\xFE" "a\0\r\0\n\0", 8) << "UTF-16LE (BOM付き) / CRLF";
    QTest::newRow("FEFF a LF") << QByteArray("\xFE\xFF\0a\0\n", 6) << "UTF-16BE (BOM付き) / LF";
}

void EncodingChoiceTest::panelShowsHowTheFileIsWritten()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, panel);
    TestWindow w;
    QVERIFY(openFile(w, QStringLiteral("page.htm"), bytes));
    QCOMPARE(w->statusPanels()->panelText(5), panel);
    // The four panels before it keep their places.
    QCOMPARE(w->statusPanels()->panelText(1), w.path(QStringLiteral("page.htm")));
    QCOMPARE(w->statusPanels()->panelText(2), QStringLiteral("CAPS"));
    QCOMPARE(w->statusPanels()->panelText(3), QStringLiteral("NUM"));
}

// Panel 5 follows the active subwindow: a new document shows the default UTF-8 / CRLF, and
// switching back shows the opened file's label. With no document open, the panel is empty.
void EncodingChoiceTest::panelFollowsTheActiveDocument()
{
    TestWindow w;
    QCOMPARE(w->statusPanels()->panelText(5), QStringLiteral("UTF-8 / CRLF"));   // 無題0
    DocumentWindow *sjis = openFile(w, QStringLiteral("sjis.htm"), "\x93\xFA\n");
    QCOMPARE(w->statusPanels()->panelText(5), QStringLiteral("Shift_JIS / LF"));
    w.run(QStringLiteral("FileNew"));
    QCOMPARE(w->statusPanels()->panelText(5), QStringLiteral("UTF-8 / CRLF"));
    w->findChild<QMdiArea *>()->setActiveSubWindow(sjis);
    QCOMPARE(w->statusPanels()->panelText(5), QStringLiteral("Shift_JIS / LF"));
    // Save As in another format shows it at once.
    w.dialogs.saveAnswers << w.path(QStringLiteral("utf8.htm"));
    w.dialogs.saveFormatAnswers << formatOf(Encoding::Utf8, true, LineEnding::CrLf);
    w.run(QStringLiteral("FileSaveAs"));
    QCOMPARE(w->statusPanels()->panelText(5), QStringLiteral("UTF-8 (BOM付き) / CRLF"));
    // The count is read once, since each FileClose lowers documentCount; closing every document
    // empties panel 5.
    for (int open = w->documentCount(); open > 0; --open)
        w.run(QStringLiteral("FileClose"));
    QCOMPARE(w->documentCount(), 0);
    QCOMPARE(w->statusPanels()->panelText(5), QString());
}

void EncodingChoiceTest::saveAsWritesTheChosenFormat_data()
{
    QTest::addColumn<FileFormat>("format");
    QTest::addColumn<QString>("declared");     // the charset the page declares afterwards
    QTest::addColumn<QByteArray>("bytes");
    // Builds UTF-16 file bytes: the two BOM bytes followed by the text encoded with Qt's encoder.
    auto utf16 = [](const char *bom, QStringConverter::Encoding encoding, const QString &text) {
        return QByteArray(bom, 2) + QStringEncoder(encoding).encode(text);
    };
    // Each expected file holds the page with its declaration renamed to the chosen encoding and
    // every line break in the chosen style.
    QTest::newRow("utf-8 LF: nothing to declare anew")
        << formatOf(Encoding::Utf8, false, LineEnding::Lf) << "utf-8"
        << QStringLiteral("<meta charset=\"utf-8\">\n日本\n").toUtf8();
    QTest::newRow("utf-8 BOM CRLF")
        << formatOf(Encoding::Utf8, true, LineEnding::CrLf) << "utf-8"
        << QByteArray("\xEF\xBB\xBF") + QStringLiteral("<meta charset=\"utf-8\">\r\n日本\r\n").toUtf8();
    QTest::newRow("shift_jis CRLF")
        << formatOf(Encoding::ShiftJis, false, LineEnding::CrLf) << "Shift_JIS"
        << QByteArray("<meta charset=\"Shift_JIS\">\r\n\x93\xFA\x96\x7B\r\n");
    QTest::newRow("euc-jp LF")
        << formatOf(Encoding::EucJp, false, LineEnding::Lf) << "EUC-JP"
        << QByteArray("<meta charset=\"EUC-JP\">\n\xC6\xFC\xCB\xDC\n");
    QTest::newRow("iso-2022-jp CRLF")
        << formatOf(Encoding::Iso2022Jp, false, LineEnding::CrLf) << "ISO-2022-JP"
        << QByteArray("<meta charset=\"ISO-2022-JP\">\r\n\x1B$BF|K\\\x1B(B\r\n");
    QTest::newRow("utf-16le BOM CRLF")
        << formatOf(Encoding::Utf16LE, true, LineEnding::CrLf) << "UTF-16LE"
        << utf16("\xFF\xFE", QStringConverter::Utf16LE, QStringLiteral("<meta charset=\"UTF-16LE\">\r\n日本\r\n"));
    QTest::newRow("utf-16be BOM LF")
        << formatOf(Encoding::Utf16BE, true, LineEnding::Lf) << "UTF-16BE"
        << utf16("\xFE\xFF", QStringConverter::Utf16BE, QStringLiteral("<meta charset=\"UTF-16BE\">\n日本\n"));
}

void EncodingChoiceTest::saveAsWritesTheChosenFormat()
{
    QFETCH(FileFormat, format);
    QFETCH(QString, declared);
    QFETCH(QByteArray, bytes);
    TestWindow w;
    // The opened file is kPage in UTF-8 with CRLF line breaks plus a trailing one, so the format
    // dialog should be offered UTF-8, no BOM and CRLF.
    DocumentWindow *document = openFile(w, QStringLiteral("page.htm"), kPage.toUtf8().replace("\n", "\r\n") + "\r\n");
    const QString target = w.path(QStringLiteral("saved.htm"));
    w.dialogs.saveAnswers << target;
    w.dialogs.saveFormatAnswers << format;
    w.run(QStringLiteral("FileSaveAs"));

    // The dialog started from the document's own format.
    QCOMPARE(w.dialogs.saveFormatRequests.size(), 1);
    QCOMPARE(w.dialogs.saveFormatRequests[0], formatOf(Encoding::Utf8, false, LineEnding::CrLf));
    QCOMPARE(readBytes(target), bytes);
    QCOMPARE(document->fileFormat().encoding, format.encoding);
    // The declaration is rewritten in the document itself, not only in the file, and the document
    // counts as saved afterwards.
    QCOMPARE(document->text(), QString(kPage).replace(QStringLiteral("utf-8"), declared));
    QVERIFY(!document->isChanged());
    const bool redeclared = declared != QStringLiteral("utf-8");
    // The user is told when the declaration changed, and only then.
    QCOMPARE(w.dialogs.messages.size(), redeclared ? 1 : 0);
    if (redeclared) {
        // The message names both the old declaration and the new encoding.
        QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("charset=utf-8")));
        QVERIFY(w.dialogs.messages[0].text.contains(declared));
        // One Undo brings the old declaration back, with nothing else undone.
        w.run(QStringLiteral("EditUndo"));
        QCOMPARE(document->text(), kPage);
    }
}

// 😀 cannot be written in Shift_JIS, so Save As lists it by code point and line before writing.
// Answering No writes no file and leaves the text and the caption as they were.
void EncodingChoiceTest::saveAsListsUnencodableCharactersBeforeWriting()
{
    TestWindow w;
    DocumentWindow *document = openFile(w, QStringLiteral("page.htm"), (kPage + QStringLiteral("😀")).toUtf8());
    const QString target = w.path(QStringLiteral("sjis.htm"));
    w.dialogs.saveAnswers << target;
    w.dialogs.saveFormatAnswers << formatOf(Encoding::ShiftJis, false, LineEnding::CrLf);
    w.dialogs.messageAnswers << QMessageBox::No;
    w.run(QStringLiteral("FileSaveAs"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("1F600")));
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("2行目")));
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(document->text(), kPage + QStringLiteral("😀"));
    QCOMPARE(document->caption(), w.path(QStringLiteral("page.htm")));
}

void EncodingChoiceTest::saveAsThatWritesNothingKeepsTheDeclaration_data()
{
    QTest::addColumn<QString>("target");        // the Save As name, in the test's folder
    QTest::addColumn<QString>("appended");      // typed at the end of the page first
    QTest::addColumn<bool>("changedOnDisk");    // another program rewrote page.htm first
    // Every row ends with exactly one message and no Shift_JIS file written.
    QTest::newRow("missing/sjis.htm: the write fails") << "missing/sjis.htm" << "" << false;
    QTest::newRow("page.htm changed by another program: キャンセル") << "page.htm" << "" << true;
    QTest::newRow("sjis.htm with 😀: いいえ to UTF-8 instead") << "sjis.htm" << "😀" << false;
}

// Save As in Shift_JIS that writes nothing leaves the page declaring the
// encoding it is still in, so that the next Save writes what it declares.
void EncodingChoiceTest::saveAsThatWritesNothingKeepsTheDeclaration()
{
    QFETCH(QString, target);
    QFETCH(QString, appended);
    QFETCH(bool, changedOnDisk);
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    DocumentWindow *document = openFile(w, QStringLiteral("page.htm"), kPage.toUtf8());
    document->textControl()->moveCursor(QTextCursor::End);
    document->textControl()->insertPlainText(appended);   // a key event cannot carry 😀
    // Typing marks the document changed, and the checks below expect that flag to survive the Save
    // As that wrote nothing.
    typeText(document, QStringLiteral("語"));
    const QString typed = kPage + appended + QStringLiteral("語");
    if (changedOnDisk)
        otherProgram::replaces(path, "<meta charset=\"utf-8\">\nother");

    w.dialogs.saveAnswers << w.path(target);
    w.dialogs.saveFormatAnswers << formatOf(Encoding::ShiftJis, false, LineEnding::Lf);
    w.run(QStringLiteral("FileSaveAs"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(document->text(), typed);
    // The encoding stays UTF-8 and the caption stays the old path, so the next FileSave goes back
    // to page.htm.
    QCOMPARE(document->fileFormat().encoding, Encoding::Utf8);
    QVERIFY(document->isChanged());
    QCOMPARE(document->caption(), path);

    // The one message was the error, or a question answered with its safe
    // button (キャンセル, いいえ). The page is still UTF-8 and says so.
    if (changedOnDisk)
        w.dialogs.messageAnswers << QMessageBox::Yes;   // overwrite the other program's file
    // In the changedOnDisk row the file still differs from what was opened, so this save asks
    // again and the queued Yes overwrites it.
    w.run(QStringLiteral("FileSave"));
    // The bytes are the typed text in UTF-8, with the declaration unchanged.
    QCOMPARE(readBytes(path), typed.toUtf8());
    QVERIFY(!document->isChanged());
}

void EncodingChoiceTest::reopenDecodesTheBytesAgain_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("openedAs");
    QTest::addColumn<QString>("reopenedAs");    // empty: refused
    QTest::addColumn<QString>("panel");
    // ﾃｽﾃｲ in Shift_JIS are also the valid UTF-8 of ýò, so they open as UTF-8.
    QTest::newRow("ﾃｽﾃｲ sjis taken for utf-8")
        << QByteArray("\xC3\xBD\xC3\xB2\n") << "EditReopenShiftJis" << QStringLiteral("ýò")
        << QStringLiteral("ﾃｽﾃｲ") << "Shift_JIS / LF";
    QTest::newRow("日 sjis as euc-jp: refused")
        << QByteArray("\x93\xFA\n") << "EditReopenEucJp" << QStringLiteral("日") << QString() << "Shift_JIS / LF";
    QTest::newRow("日 sjis as utf-8: refused")
        << QByteArray("\x93\xFA\r\n") << "EditReopenUtf8" << QStringLiteral("日") << QString() << "Shift_JIS / CRLF";
    // An odd number of bytes cannot form whole UTF-16 units, so the reopen is refused.
    QTest::newRow("odd bytes as utf-16le: refused")
        << QByteArray("abc") << "EditReopenUtf16LE" << QStringLiteral("abc") << QString() << "UTF-8 / CRLF";
}

void EncodingChoiceTest::reopenDecodesTheBytesAgain()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, command);
    QFETCH(QString, openedAs);
    QFETCH(QString, reopenedAs);
    QFETCH(QString, panel);
    TestWindow w;
    DocumentWindow *document = openFile(w, QStringLiteral("page.htm"), bytes);
    QCOMPARE(document->text(), openedAs);
    const FileFormat openedFormat = document->fileFormat();
    w.run(command);
    // A refusal shows one critical message and changes neither the text, the format nor panel 5.
    if (reopenedAs.isEmpty()) {
        QCOMPARE(w.dialogs.messages.size(), 1);
        QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Critical);
        QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("正しく読めません")));
        QCOMPARE(document->text(), openedAs);
        QCOMPARE(document->fileFormat(), openedFormat);
        QCOMPARE(w->statusPanels()->panelText(5), panel);
        return;
    }
    QCOMPARE(w.dialogs.messages.size(), 0);
    QCOMPARE(document->text(), reopenedAs);
    QCOMPARE(w->statusPanels()->panelText(5), panel);
    QVERIFY(!document->isChanged());
    // Saving writes the same bytes back.
    w.dialogs.saveAnswers << w.path(QStringLiteral("again.htm"));
    w.run(QStringLiteral("FileSaveAs"));
    QCOMPARE(readBytes(w.path(QStringLiteral("again.htm"))), bytes);
    // One Undo takes the reopening back, encoding and all.
    w.run(QStringLiteral("EditUndo"));
    QCOMPARE(document->text(), openedAs);
    QCOMPARE(document->fileFormat().encoding, openedFormat.encoding);
    QCOMPARE(w->statusPanels()->panelText(5), fileFormatLabel(openedFormat));
}

void EncodingChoiceTest::reopenWithUnsavedChangesAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("textAfter");
    QTest::newRow("no: edits stay") << QMessageBox::No << QStringLiteral("ýòx");
    QTest::newRow("yes: reopened") << QMessageBox::Yes << QStringLiteral("ﾃｽﾃｲ");
}

void EncodingChoiceTest::reopenWithUnsavedChangesAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, textAfter);
    TestWindow w;
    // These are the same bytes as the first reopen row, without a line break; typing x makes the
    // document changed before the reopen.
    DocumentWindow *document = openFile(w, QStringLiteral("page.htm"), "\xC3\xBD\xC3\xB2");
    document->textControl()->setFocus();
    document->textControl()->moveCursor(QTextCursor::End);
    QTest::keyClicks(document->textControl(), QStringLiteral("x"));
    QVERIFY(document->isChanged());
    w.dialogs.messageAnswers << answer;
    w.run(QStringLiteral("EditReopenShiftJis"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Question);
    QCOMPARE(document->text(), textAfter);
    // No keeps the edit and the changed flag. Yes decodes the file anew, dropping the unsaved x,
    // and one Undo restores the edited text.
    QCOMPARE(document->isChanged(), answer == QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        w.run(QStringLiteral("EditUndo"));
        QCOMPARE(document->text(), QStringLiteral("ýòx"));
    }
}

QTEST_MAIN(EncodingChoiceTest)
#include "tst_encoding_choice.moc"
