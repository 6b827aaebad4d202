/*
 * Tests checkHtml, which runs tidy over an HTML text and returns CheckMessage records, each with a
 * severity, a line, a column and a position into the QString it was given. Each message becomes a
 * one-line picture (severity letter, line:column, text), so a whole list compares as one string.
 * The rows cover which findings are reported and how columns are counted for Japanese, half-width
 * katakana, tabs, surrogate pairs, a lone CR, references, control characters and byte order marks.
 * Other rows cover Shift_JIS and EUC-JP files decoded first by readDocumentFile. The last rows
 * cover the overload that reports progress in permille and stops when a flag is set.
 */
#include "checking/html_check.h"
#include "storage/document_file.h"

#include <QTest>

using namespace surimaru;

namespace {

// "E 3:7 <foo> is not recognized!": a message as one short line.
QString picture(const CheckMessage &message)
{
    // The letter is chosen by int(message.severity); the byte order mark row shows that
    // Severity::Error prints as "E".
    static const char *const letters[] = {"E", "W", "I"};
    return QStringLiteral("%1 %2:%3 %4")
        .arg(QLatin1String(letters[int(message.severity)]))
        .arg(message.line)
        .arg(message.column)
        .arg(message.text);
}

// Keeps checkHtml's order, so the expected lists must list the messages in the order tidy reports
// them.
QStringList pictures(const QList<CheckMessage> &messages)
{
    QStringList lines;
    for (const CheckMessage &message : messages)
        lines << picture(message);
    return lines;
}

const QString head = QStringLiteral("<!DOCTYPE html>\n<html><head><title>見本</title></head>\n");

// About `bytes` of a clean page.
QString largePage(qsizetype bytes)
{
    // The copy count is bytes divided by the UTF-8 size of one paragraph, so the body is close to
    // `bytes` long in UTF-8; a 100-byte paragraph would be repeated 10,000 times for 1'000'000.
    // The paragraph holds only markup tidy accepts, so the check of the whole page finds nothing.
    const QString paragraph = QStringLiteral("<p class=\"note\">日本語の段落です。<b>太字</b></p>\n");
    return head + QStringLiteral("<body>\n") + paragraph.repeated(bytes / paragraph.toUtf8().size())
        + QStringLiteral("</body></html>\n");
}

} // namespace

class HtmlCheckTest : public QObject {
    Q_OBJECT
private slots:
    void reportsWhatTidyFinds_data();
    void reportsWhatTidyFinds();
    void placesPointAtTheFault_data();
    void placesPointAtTheFault();
    void byteOrderMarkAtTheStartTakesNoColumnInTidy();
    void legacyEncodedFilesAreCheckedAsTheirText_data();
    void legacyEncodedFilesAreCheckedAsTheirText();
    void theTextIsLeftAsItWas();
    void progressRisesAsTheTextIsRead();
    void cancellingStopsTheCheck();
};

void HtmlCheckTest::reportsWhatTidyFinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("clean page") << head + "<body><p>日本語の段落</p></body></html>\n" << QStringList{};
    QTest::newRow("<table> without </table>")
        << head + "<body>\n<table><tr><td>1</td></tr>\n</body></html>\n"
        << QStringList{"W 4:1 missing </table> before </body>"};
    // "<p>日本語" is six characters, each Japanese character one column, so <foo> is at column 7.
    // <foo> then fills columns 7 to 11 and x fills 12, which puts </foo> at 13.
    QTest::newRow("<p>日本語<foo>")
        << head + "<body>\n<p>日本語<foo>x</foo></p>\n</body></html>\n"
        << QStringList{"E 4:7 <foo> is not recognized!", "W 4:7 discarding unexpected <foo>",
                       "W 4:13 discarding unexpected </foo>"};
    QTest::newRow("id=\"a\" twice")
        << head + "<body>\n<p id=\"a\">x</p>\n<p id=\"a\">y</p>\n</body></html>\n"
        << QStringList{"W 5:1 <p> anchor \"a\" already defined"};
    QTest::newRow("<center> of old HTML")
        << head + "<body>\n<center>x</center>\n</body></html>\n"
        << QStringList{"W 4:1 <center> element removed from HTML5"};
    QTest::newRow("<p> inside <table>: with where <table> began")
        << head + "<body>\n<table>\n<p>x</p></table>\n</body></html>\n"
        << QStringList{"I 4:1 <table> previously mentioned", "W 4:1 trimming empty <table>",
                       "W 5:1 <p> isn't allowed in <table> elements"};
    // Without a head every finding is placed at 1:1.
    QTest::newRow("no doctype, no title")
        << QString("<p>x</p>\n")
        << QStringList{"W 1:1 missing <!DOCTYPE> declaration", "W 1:1 inserting implicit <body>",
                       "W 1:1 inserting missing 'title' element"};
}

void HtmlCheckTest::reportsWhatTidyFinds()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    // Compared as one text, so that a failure shows every message.
    QCOMPARE(pictures(checkHtml(text)).join('\n'), expected.join('\n'));
}

void HtmlCheckTest::placesPointAtTheFault_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");

    // Each line holds one unknown element <foo> after what the row names.
    QTest::newRow("plain") << "<p>x<foo>y</foo></p>" << 5;
    // "<p>日本語の" is 3 + 4 characters, so <foo> is at 8.
    QTest::newRow("Japanese") << "<p>日本語の<foo>段落</foo></p>" << 8;
    // Each half-width katakana counts as one column: 3 + 5 characters come before <foo>, so it is
    // at 9.
    QTest::newRow("half-width katakana") << "<p>ﾆﾎﾝｺﾞ<foo>y</foo></p>" << 9;
    // A tab counts as one column, not a tab stop: "\t<p>\tx" is six characters, so <foo> is at 7.
    QTest::newRow("tab") << "\t<p>\tx<foo>y</foo></p>" << 7;
    // Each emoji counts as its two UTF-16 units: 3 + 2×2 units come before <foo>, so it is at 8.
    QTest::newRow("emoji, two UTF-16 units") << "<p>😀😀<foo>y</foo></p>" << 8;
    QTest::newRow("CR alone, one line in the editor") << "<p>a\rb<foo>y</foo></p>" << 7;
    // References count as they are written: 3 + 5 + 8 characters come before <foo>, so it is at
    // 17.
    QTest::newRow("&amp; reference") << "<p>&amp;&#x3042;<foo>y</foo></p>" << 17;
    // The five control characters still take a column each: 3 + 5 come before <foo>, so it is at
    // 9.
    QTest::newRow("control characters, which tidy drops")
        << QString("<p>\x01\x0c") + QChar(0) + "\x1b\x7f<foo>y</foo></p>" << 9;
    // A byte order mark in mid-line counts as one column: "<p>", the mark and b come before <foo>,
    // so it is at 6.
    QTest::newRow("byte order mark inside a line") << "<p>\uFEFFb<foo>y</foo></p>" << 6;
}

// The column is tidy's count, while position is an index into text; the last comparison checks
// that the two agree by reading "<foo>" at that index.
void HtmlCheckTest::placesPointAtTheFault()
{
    QFETCH(QString, line);
    QFETCH(int, column);

    const QString text = head + "<body>\n" + line + "\n</body></html>\n";
    const QList<CheckMessage> messages = checkHtml(text);
    const auto fault = std::find_if(messages.begin(), messages.end(), [](const CheckMessage &message) {
        return message.severity == CheckMessage::Severity::Error;
    });
    // On failure the message shows every finding, so a missing error can be told apart from a
    // changed one.
    QVERIFY2(fault != messages.end(), qPrintable(pictures(messages).join('\n')));
    QCOMPARE(fault->line, 4);
    QCOMPARE(fault->column, column);
    QCOMPARE(text.mid(fault->position, 5), QString("<foo>"));
}

// The leading mark is index 0, so "<foo>" is at index 5. The expected column 6 is that index plus
// one, the same as if the mark were counted.
void HtmlCheckTest::byteOrderMarkAtTheStartTakesNoColumnInTidy()
{
    const QString text = QStringLiteral("\uFEFF<p>a<foo>b</foo></p>\n");
    const QList<CheckMessage> messages = checkHtml(text);
    const auto fault = std::find_if(messages.begin(), messages.end(), [](const CheckMessage &message) {
        return message.severity == CheckMessage::Severity::Error;
    });
    QVERIFY2(fault != messages.end(), qPrintable(pictures(messages).join('\n')));
    QCOMPARE(picture(*fault), QString("E 1:6 <foo> is not recognized!"));
    QCOMPARE(text.mid(fault->position, 5), QString("<foo>"));
}

void HtmlCheckTest::legacyEncodedFilesAreCheckedAsTheirText_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("Shift_JIS, CR LF, <blink2> after Japanese")
        << "shift_jis_unknown_element.htm" << Encoding::ShiftJis
        << QStringList{"E 4:12 <blink2> is not recognized!", "W 4:12 discarding unexpected <blink2>",
                       "W 4:22 discarding unexpected </blink2>"};
    QTest::newRow("EUC-JP, <table> without </table>")
        << "euc_jp_missing_table_end.htm" << Encoding::EucJp
        << QStringList{"W 4:1 missing </table> before </body>"};
}

// The file is decoded by readDocumentFile before checking, so the result depends on its detected
// encoding being right; the status and the encoding are checked before the messages.
void HtmlCheckTest::legacyEncodedFilesAreCheckedAsTheirText()
{
    QFETCH(QString, file);
    QFETCH(Encoding, encoding);
    QFETCH(QStringList, expected);

    const ReadOutcome read = readDocumentFile(QStringLiteral(FIXTURES_DIR "/checking/") + file);
    QCOMPARE(read.status, ReadOutcome::Read);
    QCOMPARE(read.document.format.encoding, encoding);

    QCOMPARE(pictures(checkHtml(read.document.text)).join('\n'), expected.join('\n'));
}

// The text has faults, so checkHtml has something to report; afterwards the text must still equal
// the copy taken before the call.
void HtmlCheckTest::theTextIsLeftAsItWas()
{
    const QString text = head + "<body>\n<center><p>日本語<foo>x</p>\n";
    const QString copy = text;
    QVERIFY(!checkHtml(text).isEmpty());
    QCOMPARE(text, copy);
}

// The flag is never set, so the call must return a value; it is empty because the page is clean.
// At least ten progress calls are expected, starting at 0, never falling, and ending above 900.
void HtmlCheckTest::progressRisesAsTheTextIsRead()
{
    QList<int> seen;
    const std::atomic_bool cancelled = false;
    const auto messages = checkHtml(largePage(1'000'000), [&](int permille) { seen << permille; }, cancelled);

    QVERIFY(messages.has_value());
    QVERIFY(messages->isEmpty());
    QVERIFY2(seen.size() >= 10, qPrintable(QString::number(seen.size())));
    QCOMPARE(seen.first(), 0);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QVERIFY(seen.last() > 900 && seen.last() <= 1000);
}

// The callback sets the flag at its first value of 300 or more. The result must then be empty, and
// the last value seen must be below 500, so the check stops soon after the flag is set.
void HtmlCheckTest::cancellingStopsTheCheck()
{
    QList<int> seen;
    std::atomic_bool cancelled = false;
    const auto messages = checkHtml(largePage(1'000'000), [&](int permille) {
        seen << permille;
        if (permille >= 300)
            cancelled = true;
    }, cancelled);

    QVERIFY(!messages.has_value());
    QVERIFY(seen.last() >= 300 && seen.last() < 500);
}

// checkHtml needs no widgets, so the GUI-less main is enough.
QTEST_GUILESS_MAIN(HtmlCheckTest)
#include "tst_html_check.moc"
