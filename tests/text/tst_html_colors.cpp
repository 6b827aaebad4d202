/*
 * Checks the colour helpers: a packed colour value turned into "#RRGGBB", the fixed list of names
 * offered in the colour combo box, and the preview colour shown for a typed name.
 */
#include "text/html_colors.h"

#include <QTest>

using namespace surimaru;

class HtmlColorsTest : public QObject {
    Q_OBJECT
private slots:
    void colorToHtml_data();
    void colorToHtml();
    void colorNamePreview_data();
    void colorNamePreview();
    void colorComboNamesInTableOrder();
};

void HtmlColorsTest::colorToHtml_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("html");
    // The value keeps red in its lowest byte: 255 gives #FF0000, and 0x123456 gives #563412
    // because the bytes are read from low to high.
    QTest::newRow("0") << quint32(0) << "#000000";
    QTest::newRow("255 red") << quint32(255) << "#FF0000";
    QTest::newRow("16711680 blue") << quint32(16711680) << "#0000FF";
    QTest::newRow("0x123456") << quint32(0x123456) << "#563412";
    QTest::newRow("16777215 white") << quint32(16777215) << "#FFFFFF";
    // Each byte becomes two upper-case digits, zero-padded.
    QTest::newRow("0x0A0B0C small digits") << quint32(0x0A0B0C) << "#0C0B0A";
    // The top byte is dropped: 0xFF00FF80 gives red 0x80, green 0xFF, blue 0x00.
    QTest::newRow("high byte ignored") << quint32(0xFF00FF80) << "#80FF00";
}

void HtmlColorsTest::colorToHtml()
{
    QFETCH(quint32, value);
    QFETCH(QString, html);
    QCOMPARE(surimaru::colorToHtml(value), html);
    // The QColor overload, fed through colorFromValue, must give the same text.
    QCOMPARE(surimaru::colorToHtml(colorFromValue(value)), html);
}

void HtmlColorsTest::colorNamePreview_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("preview");   // invalid: no preview
    QTest::newRow("black") << "black" << QColor(0, 0, 0);
    QTest::newRow("blue") << "blue" << QColor(0, 0, 255);
    QTest::newRow("cyan") << "cyan" << QColor(0, 255, 255);
    // gray previews as (192, 192, 192), not (128, 128, 128).
    QTest::newRow("gray is light gray") << "gray" << QColor(192, 192, 192);
    QTest::newRow("green") << "green" << QColor(0, 255, 0);
    QTest::newRow("red") << "red" << QColor(255, 0, 0);
    QTest::newRow("white") << "white" << QColor(255, 255, 255);
    QTest::newRow("yellow") << "yellow" << QColor(255, 255, 0);
    // Only the eight exact lower-case names preview: capitals, a hex code, a trailing space and
    // empty text all give none.
    QTest::newRow("Gray capitalised") << "Gray" << QColor();
    QTest::newRow("#FF0000") << "#FF0000" << QColor();
    QTest::newRow("red with space") << "red " << QColor();
    QTest::newRow("empty") << "" << QColor();
}

void HtmlColorsTest::colorNamePreview()
{
    QFETCH(QString, text);
    QFETCH(QColor, preview);
    const std::optional<QColor> found = surimaru::colorNamePreview(text);
    QCOMPARE(found.has_value(), preview.isValid());
    if (found)
        QCOMPARE(*found, preview);
}

void HtmlColorsTest::colorComboNamesInTableOrder()
{
    // The same eight names that preview, in alphabetical order.
    QCOMPARE(colorComboNames(), QStringList({"black", "blue", "cyan", "gray", "green", "red", "white", "yellow"}));
}

QTEST_MAIN(HtmlColorsTest)
#include "tst_html_colors.moc"
