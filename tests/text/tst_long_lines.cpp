/*
 * Checks breakLongLines, which inserts line breaks in place into lines longer than a limit. It
 * reports how many lines it broke and how long the longest of those was. The rows show where each
 * break goes; a last test checks that text with no long line keeps its buffer.
 */
#include "text/long_lines.h"

#include <QTest>

using namespace surimaru;

class LongLinesTest : public QObject {
    Q_OBJECT
private slots:
    void breaksLinesLongerThanTheLimit_data();
    void breaksLinesLongerThanTheLimit();
    void textWithoutLongLinesIsNotCopied();
};

// Rows with a limit of 10 characters, "|" where a break goes in.
void LongLinesTest::breaksLinesLongerThanTheLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("broken");
    QTest::addColumn<qsizetype>("brokenLines");
    QTest::addColumn<qsizetype>("longestLine");
    // With no long line both counts are 0, even for a line of exactly ten units.
    QTest::newRow("short\\nlines") << "short\nlines" << "short\nlines" << qsizetype(0) << qsizetype(0);
    QTest::newRow("ten: 0123456789") << "0123456789" << "0123456789" << qsizetype(0) << qsizetype(0);
    // The last ">" in units 5 to 9 is at 8, so the break comes after it: "<a><b><c>" then "dddd".
    QTest::newRow("after the last > of the second half") << "<a><b><c>dddd" << "<a><b><c>|dddd"
                                                          << qsizetype(1) << qsizetype(13);
    QTest::newRow("after a space when no >") << "aaaaaa bbbbbb" << "aaaaaa |bbbbbb" << qsizetype(1) << qsizetype(13);
    QTest::newRow("after a tab") << "aaaaaa\tbbbbbb" << "aaaaaa\t|bbbbbb" << qsizetype(1) << qsizetype(13);
    // The only ">" is at 2, in the first half, so the line is cut at the limit after ten units.
    QTest::newRow("> only in the first half: at the limit") << "<b>xxxxxxxxxxx" << "<b>xxxxxxx|xxxx"
                                                             << qsizetype(1) << qsizetype(14);
    QTest::newRow("no place: every ten") << "0123456789abcdefghij0" << "0123456789|abcdefghij|0"
                                         << qsizetype(1) << qsizetype(21);
    // The emoji takes units 9 and 10 and would straddle the limit, so the break comes before it,
    // after nine units.
    QTest::newRow("😀 across the limit stays whole") << "xxxxxxxxx😀yy" << "xxxxxxxxx|😀yy"
                                                    << qsizetype(1) << qsizetype(13);
    QTest::newRow("two long lines of three, \\n at the end")
        << "short\n0123456789012345678901234\nabcdefghijkl\n" << "short\n0123456789|0123456789|01234\nabcdefghij|kl\n"
        << qsizetype(2) << qsizetype(25);
}

void LongLinesTest::breaksLinesLongerThanTheLimit()
{
    QFETCH(QString, text);
    QFETCH(QString, broken);
    QFETCH(qsizetype, brokenLines);
    QFETCH(qsizetype, longestLine);
    const LongLineBreaks breaks = breakLongLines(text, 10);
    // The text is changed in place; each "|" in the row stands for an inserted "\n".
    QCOMPARE(text, QString(broken).replace(u'|', u'\n'));
    QCOMPARE(breaks.brokenLines, brokenLines);
    QCOMPARE(breaks.longestLine, longestLine);
    // Only line breaks were added.
    QCOMPARE(QString(text).remove(u'\n'), QString(broken).remove(u'|').remove(u'\n'));
}

void LongLinesTest::textWithoutLongLinesIsNotCopied()
{
    QString text = QString(QStringLiteral("<p>段落</p>\n")).repeated(1000);
    const QChar *before = text.constData();
    // Uses the default limit; equality with a default LongLineBreaks means nothing was broken.
    QCOMPARE(breakLongLines(text), LongLineBreaks{});
    // Same data pointer: the string was not detached or reallocated when nothing needed breaking.
    QCOMPARE(text.constData(), before);
}

QTEST_MAIN(LongLinesTest)
#include "tst_long_lines.moc"
