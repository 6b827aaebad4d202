/*
 * Checks toLfLineBreaks, which turns CRLF and lone CR into LF and leaves LF alone.
 */
#include "text/line_breaks.h"

#include <QTest>

using namespace surimaru;

class LineBreaksTest : public QObject {
    Q_OBJECT
private slots:
    void lineBreaksBecomeLf_data();
    void lineBreaksBecomeLf();
};

void LineBreaksTest::lineBreaksBecomeLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("a CRLF b") << "a\r\nb" << "a\nb";
    QTest::newRow("a CR b") << "a\rb" << "a\nb";
    QTest::newRow("a LF b untouched") << "a\nb" << "a\nb";
    // CR CR LF reads as a lone CR followed by a CRLF, so two breaks; LF CR is an LF followed by a
    // lone CR.
    QTest::newRow("CR CR LF = two breaks") << "a\r\r\nb" << "a\n\nb";
    QTest::newRow("LF CR = two breaks") << "a\n\rb" << "a\n\nb";
    // \r, then \r\n, then \n: three breaks.
    QTest::newRow("CR CRLF LF") << "\r\r\n\n" << "\n\n\n";
    QTest::newRow("CRLF CRLF") << "\r\n\r\n" << "\n\n";
    QTest::newRow("CR at the end") << "あい\r" << "あい\n";
    QTest::newRow("CR at the start") << "\rあ" << "\nあ";
    QTest::newRow("mixed kinds") << "1\r\n2\n3\r4" << "1\n2\n3\n4";
    // The row's character must come through intact on both sides of the break.
    QTest::newRow("surrogate pair kept") << QString::fromUtf8("\xF0\xA9\xB8\xBD\r\n\xF0\xA9\xB8\xBD")
                                         << QString::fromUtf8("\xF0\xA9\xB8\xBD\n\xF0\xA9\xB8\xBD");
    QTest::newRow("no break") << "abc" << "abc";
    QTest::newRow("empty") << "" << "";
}

void LineBreaksTest::lineBreaksBecomeLf()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(toLfLineBreaks(text), expected);
}

// Runs without a QApplication.
QTEST_APPLESS_MAIN(LineBreaksTest)
#include "tst_line_breaks.moc"
