/*
 * Checks that htmlAttribute gives a leading space, the name, = and the value in double quotes. The
 * value goes in as it stands: embedded quotes are not escaped and surrounding spaces are kept.
 */
#include "text/html_attribute.h"

#include <QTest>

using namespace surimaru;

class TagTextPiecesTest : public QObject {
    Q_OBJECT
private slots:
    void attributeIsQuotedAsItStands_data();
    void attributeIsQuotedAsItStands();
};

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
