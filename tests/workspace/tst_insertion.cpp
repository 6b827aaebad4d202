#include "test_window.h"

#include "workspace/insertion.h"

#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// "ab|cd" puts the caret after ab; "a[bc]d" selects bc.
void setPicture(DocumentWindow *document, const QString &picture)
{
    QString text = picture;
    const qsizetype open = text.indexOf(u'[');
    if (open >= 0) {
        const qsizetype close = text.indexOf(u']');
        text.remove(close, 1).remove(open, 1);
        document->loadText(text);
        document->setSelStart(int(open));
        document->setSelLength(int(close - open - 1));
    } else {
        const qsizetype caret = text.indexOf(u'|');
        text.remove(caret, 1);
        document->loadText(text);
        document->setSelStart(int(caret));
    }
}

} // namespace

class InsertionTest : public QObject {
    Q_OBJECT
private slots:
    void wrapSelection_data();
    void wrapSelection();
    void insertAtCaretReplacesSelection();
    void piecesAreOneUndoStep();
    void colorToHtml_data();
    void colorToHtml();
    void colorNamePreview_data();
    void colorNamePreview();
    void colorComboNamesInTableOrder();
    void nothingHappensWithoutDocument();
};

void InsertionTest::wrapSelection_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("emptyText");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");
    QTest::newRow("ab|cd") << "ab|cd" << "<b>" << "</b>" << "<b></b>" << "ab<b></b>cd" << 9;
    QTest::newRow("a[bc]d") << "a[bc]d" << "<b>" << "</b>" << "<b></b>" << "a<b>bc</b>d" << 10;
    QTest::newRow("[x] entity before") << "[x]" << "&lt;" << "" << "&lt;" << "&lt;x" << 5;
    QTest::newRow("[x] tag after") << "[x]" << "" << "<br>" << "<br>" << "x<br>" << 5;
    QTest::newRow("[a\\nb] CRLF pieces") << "[a\nb]" << "<p>\r\n" << "\r\n</p>" << "" << "<p>\na\nb\n</p>" << 12;
    QTest::newRow("[ ] space counts") << "[ ]" << "<i>" << "</i>" << "<i></i>" << "<i> </i>" << 8;
}

void InsertionTest::wrapSelection()
{
    QFETCH(QString, picture);
    QFETCH(QString, open);
    QFETCH(QString, close);
    QFETCH(QString, emptyText);
    QFETCH(QString, result);
    QFETCH(int, caret);
    TestWindow w;
    setPicture(w.active(), picture);
    w.active()->setChanged(false);

    QVERIFY(surimaru::wrapSelection(*w, open, close, emptyText));

    QCOMPARE(w.active()->text(), result);
    QCOMPARE(w.active()->selStart(), caret);
    QCOMPARE(w.active()->selLength(), 0);
    QVERIFY(w.active()->isChanged());
}

void InsertionTest::insertAtCaretReplacesSelection()
{
    TestWindow w;
    setPicture(w.active(), QStringLiteral("x[abc]y"));
    QVERIFY(insertAtCaret(*w, QStringLiteral("#000000")));
    QCOMPARE(w.active()->text(), QStringLiteral("x#000000y"));
    QCOMPARE(w.active()->selStart(), 8);
}

void InsertionTest::piecesAreOneUndoStep()
{
    TestWindow w;
    setPicture(w.active(), QStringLiteral("a[b]c"));
    QVERIFY(insertPieces(*w, {QStringLiteral("<tr>"), QStringLiteral("\r\n\r\n"), QStringLiteral("</tr>")}));
    QCOMPARE(w.active()->text(), QStringLiteral("a<tr>\n\n</tr>c"));
    w.active()->textControl()->undo();
    QCOMPARE(w.active()->text(), QStringLiteral("abc"));
}

void InsertionTest::colorToHtml_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("html");
    QTest::newRow("0") << quint32(0) << "#000000";
    QTest::newRow("255 red") << quint32(255) << "#FF0000";
    QTest::newRow("16711680 blue") << quint32(16711680) << "#0000FF";
    QTest::newRow("0x123456") << quint32(0x123456) << "#563412";
    QTest::newRow("16777215 white") << quint32(16777215) << "#FFFFFF";
    QTest::newRow("0x0A0B0C small digits") << quint32(0x0A0B0C) << "#0C0B0A";
    QTest::newRow("high byte ignored") << quint32(0xFF00FF80) << "#80FF00";
}

void InsertionTest::colorToHtml()
{
    QFETCH(quint32, value);
    QFETCH(QString, html);
    QCOMPARE(surimaru::colorToHtml(value), html);
    QCOMPARE(surimaru::colorToHtml(colorFromValue(value)), html);
}

void InsertionTest::colorNamePreview_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("preview");   // invalid: no preview
    QTest::newRow("black") << "black" << QColor(0, 0, 0);
    QTest::newRow("blue") << "blue" << QColor(0, 0, 255);
    QTest::newRow("cyan") << "cyan" << QColor(0, 255, 255);
    QTest::newRow("gray is light gray") << "gray" << QColor(192, 192, 192);
    QTest::newRow("green") << "green" << QColor(0, 255, 0);
    QTest::newRow("red") << "red" << QColor(255, 0, 0);
    QTest::newRow("white") << "white" << QColor(255, 255, 255);
    QTest::newRow("yellow") << "yellow" << QColor(255, 255, 0);
    QTest::newRow("Gray capitalised") << "Gray" << QColor();
    QTest::newRow("#FF0000") << "#FF0000" << QColor();
    QTest::newRow("red with space") << "red " << QColor();
    QTest::newRow("empty") << "" << QColor();
}

void InsertionTest::colorNamePreview()
{
    QFETCH(QString, text);
    QFETCH(QColor, preview);
    const std::optional<QColor> found = surimaru::colorNamePreview(text);
    QCOMPARE(found.has_value(), preview.isValid());
    if (found)
        QCOMPARE(*found, preview);
}

void InsertionTest::colorComboNamesInTableOrder()
{
    QCOMPARE(colorComboNames(), QStringList({"black", "blue", "cyan", "gray", "green", "red", "white", "yellow"}));
}

void InsertionTest::nothingHappensWithoutDocument()
{
    TestWindow w;
    w.active()->closeWithoutAsking();
    QTRY_COMPARE(w->documentCount(), 0);
    QVERIFY(!insertAtCaret(*w, QStringLiteral("x")));
    QVERIFY(!surimaru::wrapSelection(*w, QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<b></b>")));
    QVERIFY(!insertPieces(*w, {QStringLiteral("a"), QStringLiteral("b")}));
}

QTEST_MAIN(InsertionTest)
#include "tst_insertion.moc"
