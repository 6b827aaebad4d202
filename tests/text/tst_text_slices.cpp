/*
 * Checks that sliceLength, asked for up to limit UTF-16 units from start, lengthens the slice
 * rather than end it between the two units of a surrogate pair, and stops at the text's end.
 */
#include "text/text_slices.h"

#include <QTest>

using namespace surimaru;

// Rows picture the text: "a" a plain character, "P" a surrogate pair
// (two units), "|" where the slice starts.
class TextSlicesTest : public QObject {
    Q_OBJECT
private slots:
    void neverCutsAPair_data();
    void neverCutsAPair();
};

namespace {

// Builds the text from a picture, putting a character of two UTF-16 units for each P.
QString textOf(const QString &picture)
{
    QString text;
    for (QChar c : picture)
        text += c == u'P' ? QStringLiteral("𠮷") : QString(c);
    return text;
}

} // namespace

void TextSlicesTest::neverCutsAPair_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("length");

    QTest::newRow("|aaaa, limit 2") << "aaaa" << 0 << 2 << 2;
    QTest::newRow("|aaaa, limit beyond the end") << "aaaa" << 0 << 9 << 4;
    // A limit of 2 from 0 would end after the first unit of the pair, so the slice grows to 3.
    QTest::newRow("|aPa, limit ends inside the pair") << "aPa" << 0 << 2 << 3;
    QTest::newRow("|aPa, limit ends after the pair") << "aPa" << 0 << 3 << 3;
    QTest::newRow("a|Pa, limit 1 takes the whole pair") << "aPa" << 1 << 1 << 2;
    QTest::newRow("aa|P, pair at the end") << "aaP" << 2 << 1 << 2;
}

void TextSlicesTest::neverCutsAPair()
{
    QFETCH(QString, picture);
    QFETCH(int, start);
    QFETCH(int, limit);
    QFETCH(int, length);
    const QString text = textOf(picture);
    QCOMPARE(sliceLength(text, start, text.size(), limit), qsizetype(length));
}

QTEST_APPLESS_MAIN(TextSlicesTest)
#include "tst_text_slices.moc"
