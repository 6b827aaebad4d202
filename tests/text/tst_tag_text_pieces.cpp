#include "text/html_attribute.h"
#include "text/line_breaks.h"

#include <QTest>

using namespace surimaru;

class TagTextPiecesTest : public QObject {
    Q_OBJECT
private slots:
    void lineBreaksBecomeLf_data();
    void lineBreaksBecomeLf();
    void attributeIsQuotedAsItStands_data();
    void attributeIsQuotedAsItStands();
};

void TagTextPiecesTest::lineBreaksBecomeLf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("a CRLF b") << "a\r\nb" << "a\nb";
    QTest::newRow("a CR b") << "a\rb" << "a\nb";
    QTest::newRow("a LF b") << "a\nb" << "a\nb";
    QTest::newRow("CR CRLF LF") << "\r\r\n\n" << "\n\n\n";
    QTest::newRow("LF CR is two") << "\n\r" << "\n\n";
    QTest::newRow("none") << "abc" << "abc";
    QTest::newRow("empty") << "" << "";
}

void TagTextPiecesTest::lineBreaksBecomeLf()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(toLfLineBreaks(text), result);
}

void TagTextPiecesTest::attributeIsQuotedAsItStands_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");
    QTest::newRow("center") << "center" << " align=\"center\"";
    QTest::newRow("empty") << "" << " align=\"\"";
    QTest::newRow("quote not escaped") << "a\"b" << " align=\"a\"b\"";
    QTest::newRow("spaces kept") << " x " << " align=\" x \"";
}

void TagTextPiecesTest::attributeIsQuotedAsItStands()
{
    QFETCH(QString, value);
    QFETCH(QString, result);
    QCOMPARE(htmlAttribute("align", value), result);
}

QTEST_MAIN(TagTextPiecesTest)
#include "tst_tag_text_pieces.moc"
