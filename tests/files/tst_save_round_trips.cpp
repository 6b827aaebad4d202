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
    void paragraphSeparatorsStayThroughEdits_data();
    void paragraphSeparatorsStayThroughEdits();
    void mixedLineEndingsAreToldOnceAtOpen();
    void utf8InsteadSetsTheDeclaredCharsetInOneUndoableStep_data();
    void utf8InsteadSetsTheDeclaredCharsetInOneUndoableStep();
    void emptyFileFilledEndsWithALineBreakLikeANewDocument();
};

void SaveRoundTripsTest::paragraphSeparatorsStayThroughEdits_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("expected");
    const QString line1 = QStringLiteral("<p>段落\u2029区切り</p>\n");
    const QString line2 = QStringLiteral("<p>\uFDD0\uFDD1 \uFDD2</p>!");
    QTest::newRow("typed at the end") << QStringList() << line1 + line2;
    QTest::newRow("upper case") << QStringList{QStringLiteral("EditBig")} << (line1 + line2).toUpper();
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
    QCOMPARE(w.active()->textControl()->document()->blockCount(), 2);
    w.active()->textControl()->moveCursor(QTextCursor::End);
    typeText(w.active(), QStringLiteral("!"));
    for (const QString &command : commands)
        w.run(command);
    QCOMPARE(w.active()->text(), expected);
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(readBytes(path), QString(expected).replace(u'\n', QStringLiteral("\r\n")).toUtf8());
}

void SaveRoundTripsTest::mixedLineEndingsAreToldOnceAtOpen()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("mixed.htm"));
    writeBytes(path, "a\r\nb\nc\r\n");
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages[0].icon, QMessageBox::Information);
    QVERIFY(w.dialogs.messages[0].text.contains(path));
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("CRLF")));
    QVERIFY(!w.active()->isChanged());

    typeText(w.active(), QStringLiteral("x"));
    QTest::keyClick(w.active()->textControl(), Qt::Key_Backspace);
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(readBytes(path), QByteArray("a\r\nb\r\nc\r\n"));
    QCOMPARE(w.dialogs.messages.size(), 1);
}

void SaveRoundTripsTest::utf8InsteadSetsTheDeclaredCharsetInOneUndoableStep_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QByteArray>("fileAfter");
    QTest::addColumn<QString>("textAfter");
    const QByteArray sjisPage = "<meta charset=\"Shift_JIS\">\r\n\x93\xFA\r\n";   // 日
    QTest::newRow("no: page and file as they were")
        << QMessageBox::No << sjisPage << QStringLiteral("<meta charset=\"Shift_JIS\">\n日¥");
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
    typeText(w.active(), QStringLiteral("¥"));   // would read back as a backslash

    w.dialogs.messageAnswers << answer;
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(w.dialogs.messages.size(), 1);
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("U+00A5")));
    QVERIFY(w.dialogs.messages[0].text.contains(QStringLiteral("charset=Shift_JIS")));
    QCOMPARE(readBytes(path), fileAfter);
    QCOMPARE(w.active()->text(), textAfter);

    if (answer == QMessageBox::Yes) {
        // One Undo takes back the declaration, not the typed character.
        w.active()->textControl()->setFocus();
        QTest::keyClick(w.active()->textControl(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.active()->text(), QStringLiteral("<meta charset=\"Shift_JIS\">\n日¥"));
    }
}

void SaveRoundTripsTest::emptyFileFilledEndsWithALineBreakLikeANewDocument()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("touched.htm"));
    writeBytes(path, QByteArray());
    w.dialogs.openAnswers << path;
    w.run(QStringLiteral("FileOpen"));
    typeText(w.active(), QStringLiteral("abc"));
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(readBytes(path), QByteArray("abc\r\n"));
    // Emptied again, it is an empty file again.
    w.active()->textControl()->selectAll();
    QTest::keyClick(w.active()->textControl(), Qt::Key_Delete);
    w.run(QStringLiteral("FileSave"));
    QCOMPARE(readBytes(path), QByteArray());
}

QTEST_MAIN(SaveRoundTripsTest)
#include "tst_save_round_trips.moc"
