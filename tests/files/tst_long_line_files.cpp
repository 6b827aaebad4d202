/*
 * Opens a one-line page far longer than kLongLineLimit through the window's commands and checks
 * what the document, the notice and the file on disk hold afterward. Each test builds a
 * TestWindow, writes bytes to a path under its folder and opens it. It then runs commands through
 * w.run, answering questions from w.dialogs, and reads the bytes back. The helpers give the page
 * bytes, the bytes a save should write for a text, and the longest line of a text.
 */
#include "file_bytes.h"
#include "test_window.h"
#include "typing.h"

#include "text/long_lines.h"

#include <QTest>
#include <QTextBlock>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// A minified page: one line of 22,526 characters, tags all along it.
QByteArray oneLinePage()
{
    return "<html><body>" + QByteArray("<p>\xE6\xAE\xB5\xE8\x90\xBD</p>").repeated(2500) + "</body></html>\r\n";
}

// What Save writes for a new text: CRLF line breaks and a final one.
QByteArray savedBytes(const QString &text)
{
    // Appends the final break, then turns every LF into CRLF before encoding as UTF-8: "a\nb"
    // gives "a\r\nb\r\n".
    return QString(text + u'\n').replace(u'\n', QStringLiteral("\r\n")).toUtf8();
}

// Splits on LF only and measures each piece in UTF-16 units: "ab\ncde" gives 3, and an empty text
// gives one empty piece, so 0.
qsizetype longestLineOf(const QString &text)
{
    qsizetype longest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        longest = std::max(longest, line.size());
    return longest;
}

} // namespace

// A line longer than the editor can lay out at each key is broken when the
// file is read; the file itself changes only when the user says so.
class LongLineFilesTest : public QObject {
    Q_OBJECT
private slots:
    void longLinesAreBrokenAndTold_data();
    void longLinesAreBrokenAndTold();
    void savingOverTheFileAsksFirst();
    void saveAsAnotherNameAsksNothing();
};

void LongLineFilesTest::longLinesAreBrokenAndTold_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("ファイル > 開く") << "FileOpen";
    QTest::newRow("文字コードを指定して開き直す") << "EditReopenUtf8";
}

void LongLineFilesTest::longLinesAreBrokenAndTold()
{
    QFETCH(QString, command);
    TestWindow w;
    const QString path = w.path(QStringLiteral("min.htm"));
    const QByteArray bytes = oneLinePage();
    // The reopen row starts from a short file so the first open has nothing to break; the long
    // page is written only before the reopen command runs.
    writeBytes(path, command == QStringLiteral("FileOpen") ? bytes : QByteArray("short\r\n"));
    DocumentWindow *document = w.open(path);
    if (command != QStringLiteral("FileOpen")) {
        writeBytes(path, bytes);
        // Drops any message from the first open so the count below sees only the reopen's notice.
        w.dialogs.messages.clear();
        w.run(command);
    }
    const QString text = document->text();
    QVERIFY(longestLineOf(text) <= kLongLineLimit);
    // Removing the breaks from both sides shows that breaking only added LFs and kept every other
    // character in order; the file's CRLF pair is removed from the expected side.
    QCOMPARE(QString(text).remove(u'\n'), QString::fromUtf8(bytes).remove(QStringLiteral("\r\n")));
    QVERIFY(text.startsWith(QStringLiteral("<html><body><p>段落</p>")));
    // Breaking the line while reading does not count as an edit.
    QVERIFY(!document->isChanged());
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Information);
    QVERIFY(w.dialogs.messages[0].text.contains(path));
    // The notice names the file and the length of the original line.
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("22526")));
    // Reading left the file's bytes as they were.
    QCOMPARE(readBytes(path), bytes);
}

void LongLineFilesTest::savingOverTheFileAsksFirst()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("min.htm"));
    writeBytes(path, oneLinePage());
    DocumentWindow *document = w.open(path);
    typeText(document, QStringLiteral("x"));

    w.dialogs.messages.clear();
    // Queued answer to the question the save asks: No must leave the file as it was and the
    // document still changed.
    w.dialogs.messageAnswers << QMessageBox::No;
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(readBytes(path), oneLinePage());
    QVERIFY(document->isChanged());

    w.dialogs.messageAnswers << QMessageBox::Yes;
    w.run(QStringLiteral("FileSave"));
    // The second save asked again, so two messages in all, and Yes wrote the broken lines with
    // CRLF breaks.
    QCOMPARE(w.dialogs.messages.size(), 2);
    QCOMPARE(readBytes(path), savedBytes(document->text()));
    QVERIFY(!document->isChanged());

    // The file now has the document's lines: the next save asks nothing.
    typeText(document, QStringLiteral("y"));
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(w.dialogs.messages.size(), 2);
    QVERIFY(!document->isChanged());
}

void LongLineFilesTest::saveAsAnotherNameAsksNothing()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("min.htm"));
    writeBytes(path, oneLinePage());
    DocumentWindow *document = w.open(path);
    w.dialogs.messages.clear();
    const QString copy = w.path(QStringLiteral("copy.htm"));
    // Queued file name for the Save As dialog.
    w.dialogs.saveAnswers << copy;
    w.run(QStringLiteral("FileSaveAs"));
    // Writing under a new name asks nothing, the window takes the new name, and the original file
    // keeps its single line.
    QVERIFY(w.dialogs.messages.isEmpty());
    QCOMPARE(document->caption(), copy);
    QCOMPARE(readBytes(copy), savedBytes(document->text()));
    QCOMPARE(readBytes(path), oneLinePage());
}

QTEST_MAIN(LongLineFilesTest)
#include "tst_long_line_files.moc"
