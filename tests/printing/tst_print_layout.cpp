/*
 * Tests the printing layout. PageMetrics is derived from a line height and a printable area,
 * layOutDocument passes the pages it builds to a PageRecorder, and PageComposer can also be
 * stepped one line at a time. FixedPitchMeasure gives round widths, so every wrap point and
 * position below can be worked out by hand. Helpers build the expected header, footer and rules of
 * a page at L = 5 mm, strip body texts from a page, and collect body lines and their tops across
 * pages.
 */
#include "printing/page_layout.h"

#include <QTest>
#include <cmath>

using namespace surimaru;

namespace {

// A printer font with round figures: in the body a narrow (ASCII) character
// is 2 mm wide and any other 4 mm; the bold italic frame font is a quarter
// wider. It counts how often the body font is measured.
class FixedPitchMeasure : public TextMeasure {
public:
    explicit FixedPitchMeasure(double lineHeight)
        : m_lineHeight(lineHeight)
    {
    }

    double lineHeight() const override { return m_lineHeight; }

    // Iterating over toUcs4() counts a surrogate pair such as 𠮷 as one wide character of 4 mm. The
    // counter goes up once per call, not once per character, so bodyMeasurements counts calls.
    double width(TextStyle style, QStringView text) const override
    {
        double width = 0;
        for (char32_t c : text.toUcs4())
            width += c < 0x80 ? 2 : 4;
        if (style == TextStyle::Body)
            ++bodyMeasurements;
        // Frame widths are 1.25 times the body widths. For example, "3項" is 2 + 4 = 6 mm in the
        // body font and 7.5 mm in the frame font.
        return style == TextStyle::Frame ? width * 1.25 : width;
    }

    // Mutable because width() is const. Only Body-style calls are counted, so measuring the frame
    // never changes it.
    mutable int bodyMeasurements = 0;

private:
    double m_lineHeight;
};

// The caption sits at the left of every header, and the date sits at the right of every footer.
const QString kCaption = QStringLiteral("無題1");
const QString kDate = QStringLiteral("2026/12/13");

// "|" in test rows stands for a line break.
QString withBreaks(QString text)
{
    // The parameter is a copy, so replace() leaves the caller's string unchanged.
    return text.replace(u'|', u'\n');
}

QList<LaidOutPage> layOut(const QString &text, double lineHeight, QSizeF printableArea)
{
    const FixedPitchMeasure measure(lineHeight);
    // The line height is always positive in these callers. A rejected height aborts the run
    // instead of dereferencing an empty result.
    const auto metrics = PageMetrics::forPrintableArea(lineHeight, printableArea);
    if (!metrics)
        qFatal("no metrics");
    const PrintSource source{kCaption, text, kDate};
    PageRecorder recorder;
    layOutDocument(source, *metrics, measure, recorder);
    return recorder.pages();
}

// Joins the body lines of all pages in page order, so a comparison ignores where the page breaks
// fall.
QStringList allBodyLines(const QList<LaidOutPage> &pages)
{
    QStringList lines;
    for (const LaidOutPage &page : pages)
        lines << page.bodyLines();
    return lines;
}

// Only body texts are kept, in the order the page holds them, so the list gives each body line's
// top.
QList<double> bodyTops(const LaidOutPage &page)
{
    QList<double> tops;
    for (const PlacedText &text : page.texts)
        if (text.style == TextStyle::Body)
            tops << text.top;
    return tops;
}

// Header and footer of a page with L = 5 mm on a printable area of
// 200 × 280 mm: right edge 190, N = 56, body height 280.
LaidOutPage frameAtFiveMillimetres(int number)
{
    const FixedPitchMeasure measure(5);
    const QString label = pageLabel(number);
    LaidOutPage page;
    page.number = number;
    // Right-aligned frame texts start at the right edge minus their frame width. The ten-character
    // date is 10 × 2 × 1.25 = 25 mm wide, so it starts at 165. The header is at top 5 and the
    // footer at 275, which is 280 − 5.
    page.texts = {
        {TextStyle::Frame, 10, 5, kCaption},
        {TextStyle::Frame, 190 - measure.width(TextStyle::Frame, label), 5, label},
        {TextStyle::Frame, 10, 275, QStringLiteral("Surihon")},
        {TextStyle::Frame, 190 - measure.width(TextStyle::Frame, kDate), 275, kDate},
    };
    // Both rules run from x 10 to the right edge 190, one at y 10 and one at y 275.
    page.rules = {{10, 190, 10, 3}, {10, 190, 275, 3}};
    return page;
}

LaidOutPage withoutBody(LaidOutPage page)
{
    // Keeps the frame texts in their original order, so the result compares directly with
    // frameAtFiveMillimetres.
    page.texts.removeIf([](const PlacedText &text) { return text.style == TextStyle::Body; });
    return page;
}

QString lines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    // Lines are joined without a final break, so "line N" is the last body line.
    return lines.join(u'\n');
}

} // namespace

class PrintLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void metrics_data();
    void metrics();
    void metricsNeedALineHeight_data();
    void metricsNeedALineHeight();

    void emptyDocumentPrintsFrameOnly();
    void everyPageHasItsFrame();
    void bodyLinesKeepToTheBody();

    void linesThatFitPrintOneEach_data();
    void linesThatFitPrintOneEach();
    void wideLinesContinueOnTheNextLine_data();
    void wideLinesContinueOnTheNextLine();
    void narrowPagePrintsOneCharacterPerLine_data();
    void narrowPagePrintsOneCharacterPerLine();
    void shortPageStillEnds_data();
    void shortPageStillEnds();

    void progressAfterEachLine_data();
    void progressAfterEachLine();
    void eachCharacterIsMeasuredOnce();
};

void PrintLayoutTest::metrics_data()
{
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<QSizeF>("area");
    QTest::addColumn<int>("linesPerPage");
    QTest::addColumn<int>("pageBodyHeight");
    QTest::addColumn<int>("rightEdge");

    // The expected values follow N = floor(height / L), body height = N × L rounded, and right
    // edge = width − 10. For 280 / 5, that gives 56, 280 and 190.
    QTest::newRow("L 5 on 200x280") << 5.0 << QSizeF(200, 280) << 56 << 280 << 190;
    // 277 / 6.2 = 44.7, so N = 44, and 44 × 6.2 = 272.8, which becomes 273.
    QTest::newRow("L 6.2 on 190x277") << 6.2 << QSizeF(190, 277) << 44 << 273 << 180;
    // 250 / 4.3 = 58.1, so N = 58, and 58 × 4.3 = 249.4, which becomes 249. The right edge 200.4 −
    // 10 = 190.4 becomes 190.
    QTest::newRow("L 4.3 on 200.4x250") << 4.3 << QSizeF(200.4, 250) << 58 << 249 << 190;
    // A line taller than the area gives no lines and a zero body height, but the metrics still
    // exist.
    QTest::newRow("L 300 on 200x280") << 300.0 << QSizeF(200, 280) << 0 << 0 << 190;
    // A right edge left of the body's start at 10 is accepted as a negative number.
    QTest::newRow("L 5 on 8x280") << 5.0 << QSizeF(8, 280) << 56 << 280 << -2;
}

void PrintLayoutTest::metrics()
{
    QFETCH(double, lineHeight);
    QFETCH(QSizeF, area);
    const auto metrics = PageMetrics::forPrintableArea(lineHeight, area);
    QVERIFY(metrics);
    QCOMPARE(metrics->lineHeight, lineHeight);
    QTEST(metrics->linesPerPage, "linesPerPage");
    QTEST(metrics->pageBodyHeight, "pageBodyHeight");
    QTEST(metrics->rightEdge, "rightEdge");
}

void PrintLayoutTest::metricsNeedALineHeight_data()
{
    QTest::addColumn<double>("lineHeight");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -5.0;
    QTest::newRow("not a number") << std::nan("");
    QTest::newRow("infinite") << HUGE_VAL;
}

void PrintLayoutTest::metricsNeedALineHeight()
{
    QFETCH(double, lineHeight);
    // Zero, negative, NaN and infinite line heights all give no metrics, whatever the area.
    QVERIFY(!PageMetrics::forPrintableArea(lineHeight, QSizeF(200, 280)));
}

void PrintLayoutTest::emptyDocumentPrintsFrameOnly()
{
    // An empty text still yields one page, which carries the frame and no body text.
    const QList<LaidOutPage> pages = layOut(QString(), 5, QSizeF(200, 280));
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0].texts, frameAtFiveMillimetres(1).texts);
    QCOMPARE(pages[0].rules, frameAtFiveMillimetres(1).rules);
}

void PrintLayoutTest::everyPageHasItsFrame()
{
    // 49 body lines fit a page, so 100 lines take three pages.
    const QList<LaidOutPage> pages = layOut(lines(100), 5, QSizeF(200, 280));
    // Body tops run from 20 to 260 in steps of 5, which is 49 lines. So 100 lines give 49 + 49 + 2
    // across three pages.
    QCOMPARE(pages.size(), 3);
    for (int i = 0; i < pages.size(); ++i) {
        const LaidOutPage expected = frameAtFiveMillimetres(i + 1);
        QCOMPARE(pages[i].number, expected.number);
        QCOMPARE(withoutBody(pages[i]).texts, expected.texts);
        QCOMPARE(pages[i].rules, expected.rules);
    }
    // Index 1 holds the header label only because the frame texts come before any body text on the
    // page.
    QCOMPARE(pages[2].texts[1].text, QStringLiteral("3項"));
    QCOMPARE(allBodyLines(pages), lines(100).split(u'\n'));
}

void PrintLayoutTest::bodyLinesKeepToTheBody()
{
    const QList<LaidOutPage> pages = layOut(lines(60), 5, QSizeF(200, 280));
    QCOMPARE(pages.size(), 2);
    QList<double> firstPage;
    // 20, 25, …, 260 gives the 49 tops of a full page.
    for (double top = 20; top <= 260; top += 5)
        firstPage << top;
    QCOMPARE(bodyTops(pages[0]), firstPage);
    // 60 − 49 leaves 11 lines on the second page, and they start again at top 20.
    QCOMPARE(bodyTops(pages[1]), firstPage.first(11));
    for (const LaidOutPage &page : pages)
        for (const PlacedText &text : page.texts)
            if (text.style == TextStyle::Body)
                QCOMPARE(text.x, 10.0);
}

void PrintLayoutTest::linesThatFitPrintOneEach_data()
{
    // The body runs from 10 to the right edge 30: 10 narrow or 5 wide characters.
    QTest::addColumn<QString>("text");
    // The expected list is the body lines of all pages. The width 40 gives the right edge 30, as
    // stated above.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("ab|cd") << "ab|cd" << QStringList{"ab", "cd"};
    QTest::newRow("ab||cd") << "ab||cd" << QStringList{"ab", "", "cd"};
    QTest::newRow("|ab") << "|ab" << QStringList{"", "ab"};
    // A break ends a line rather than starting one. So a final break after text adds no empty
    // line, while "||" still gives two empty lines.
    QTest::newRow("ab|") << "ab|" << QStringList{"ab"};
    QTest::newRow("||") << "||" << QStringList{"", ""};
    QTest::newRow("[aaaaaaaaaa] just fits") << "aaaaaaaaaa" << QStringList{"aaaaaaaaaa"};
    QTest::newRow("[あいうえお] just fits") << "あいうえお" << QStringList{"あいうえお"};
    // Three narrow and three wide characters make 3 × 2 + 3 × 4 = 18 mm, which is within the 20 mm
    // available.
    QTest::newRow("[<b>あいう] just fits") << "<b>あいう" << QStringList{"<b>あいう"};
}

void PrintLayoutTest::linesThatFitPrintOneEach()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(allBodyLines(layOut(withBreaks(text), 5, QSizeF(40, 280))), expected);
}

void PrintLayoutTest::wideLinesContinueOnTheNextLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // Ten narrow characters fill the 20 mm exactly, so the next character of any width starts a
    // new line.
    QTest::newRow("[aaaaaaaaaa]BB") << "aaaaaaaaaaBB" << QStringList{"aaaaaaaaaa", "BB"};
    QTest::newRow("[あいうえお]かき") << "あいうえおかき" << QStringList{"あいうえお", "かき"};
    // 9 × 2 = 18 mm plus the 4 mm あ would make 22, so あ moves to the next line.
    QTest::newRow("[aaaaaaaaa]あ") << "aaaaaaaaaあ" << QStringList{"aaaaaaaaa", "あ"};
    // 4 × 4 + 2 × 2 = 20 mm, so the third a would make 22 and wraps alone.
    QTest::newRow("[ああああaa]a") << "ああああaaa" << QStringList{"ああああaa", "a"};
    // Wrapping falls between any two characters, even inside a tag. The explicit break afterwards
    // still starts "b" on a line of its own.
    QTest::newRow("[<tr><td>a<]/td>|b") << "<tr><td>a</td>|b" << QStringList{"<tr><td>a<", "/td>", "b"};
    QTest::newRow("[0123456789][0123456789]01234")
        << "012345678901234567890123401234"
        << QStringList{"0123456789", "0123456789", "0123401234"};
    // Five wide 𠮷 fill 20 mm. The sixth moves as a whole, so its surrogate pair is never split.
    QTest::newRow("[𠮷𠮷𠮷𠮷𠮷]𠮷") << "𠮷𠮷𠮷𠮷𠮷𠮷" << QStringList{"𠮷𠮷𠮷𠮷𠮷", "𠮷"};
    // Spaces past the edge are neither dropped nor squeezed: they wrap onto a line of their own.
    QTest::newRow("[aaaaaaaaaa]  |[  ]") << "aaaaaaaaaa  |  " << QStringList{"aaaaaaaaaa", "  ", "  "};
}

void PrintLayoutTest::wideLinesContinueOnTheNextLine()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    const QStringList printed = allBodyLines(layOut(withBreaks(text), 5, QSizeF(40, 280)));
    QCOMPARE(printed, expected);
    // Nothing lost, nothing doubled: the printed lines are the text without its breaks.
    QCOMPARE(printed.join(QString()), QString(text).remove(u'|'));
}

void PrintLayoutTest::narrowPagePrintsOneCharacterPerLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ab") << "ab" << QStringList{"a", "b"};
    QTest::newRow("aあ𠮷") << "aあ𠮷" << QStringList{"a", "あ", "𠮷"};
    QTest::newRow("ab|c") << "ab|c" << QStringList{"a", "b", "c"};
    // An empty source line stays an empty body line even when no character fits.
    QTest::newRow("a||b") << "a||b" << QStringList{"a", "", "b"};
}

void PrintLayoutTest::narrowPagePrintsOneCharacterPerLine()
{
    // Right edge 5: not even one character fits between 10 and the edge.
    QFETCH(QString, text);
    // Even with a negative width available, every line takes at least one character, so layout
    // moves forward.
    QTEST(allBodyLines(layOut(withBreaks(text), 5, QSizeF(15, 280))), "expected");
}

void PrintLayoutTest::shortPageStillEnds_data()
{
    QTest::addColumn<double>("height");
    // 30 / 5 gives N = 6.
    QTest::newRow("N 6") << 30.0;
    // 3 / 5 gives N = 0, the case where a page holds no full line.
    QTest::newRow("N 0") << 3.0;
}

void PrintLayoutTest::shortPageStillEnds()
{
    // Even the first body line would start below the last allowed line top:
    // each line goes on a page of its own, and no page is left without one.
    QFETCH(double, height);
    const QList<LaidOutPage> pages = layOut(withBreaks("a|b|c"), 5, QSizeF(200, height));
    QCOMPARE(pages.size(), 3);
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(pages[i].number, i + 1);
        QCOMPARE(pages[i].bodyLines().size(), 1);
        // Each of the three pages carries its own number in the header label at index 1.
        QCOMPARE(pages[i].texts[1].text, pageLabel(i + 1));
    }
    QCOMPARE(allBodyLines(pages), (QStringList{"a", "b", "c"}));
}

void PrintLayoutTest::progressAfterEachLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("squares");
    // 19 characters: after each line 5, 10, 15 and 19 of them are done.
    QTest::newRow("abcd|abcd|abcd|abcd") << "abcd|abcd|abcd|abcd" << QList<int>{6, 13, 19, 25};
    // Twenty narrow characters wrap into two lines of 10: 10 × 25 / 20 = 12.5 gives 12, then 25.
    QTest::newRow("[aaaaaaaaaa][aaaaaaaaaa]") << QString(20, u'a') << QList<int>{12, 25};
    QTest::newRow("a") << "a" << QList<int>{25};
    // The final break ends the only line, so one step already reaches 25.
    QTest::newRow("ab|") << "ab|" << QList<int>{25};
}

void PrintLayoutTest::progressAfterEachLine()
{
    QFETCH(QString, text);
    const FixedPitchMeasure measure(5);
    const PrintSource source{kCaption, withBreaks(text), kDate};
    PageRecorder recorder;
    PageComposer composer(source, *PageMetrics::forPrintableArea(5, QSizeF(40, 280)), measure, recorder);
    // The loop calls begin() once, then printNextLine() until atEnd(), and reads progress after
    // each printed line.
    composer.begin();
    QList<int> squares;
    while (!composer.atEnd()) {
        composer.printNextLine();
        squares << composer.progressSquares();
    }
    QTEST(squares, "squares");
}

void PrintLayoutTest::eachCharacterIsMeasuredOnce()
{
    // Lines are measured character by character with the widths kept, never
    // by measuring ever longer beginnings of a line again.
    const FixedPitchMeasure measure(5);
    // 1000 lines of "abc" plus 5000 x characters, which wrap into 500 lines of ten.
    const PrintSource source{kCaption, QStringLiteral("abc\n").repeated(1000) + QString(5000, u'x'), kDate};
    PageRecorder recorder;
    layOutDocument(source, *PageMetrics::forPrintableArea(5, QSizeF(40, 280)), measure, recorder);
    QCOMPARE(allBodyLines(recorder.pages()).size(), 1000 + 500);
    // The count 4 equals the distinct characters a, b, c and x. It holds only if each distinct
    // character's width is measured once for the whole document.
    QCOMPARE(measure.bodyMeasurements, 4);
}

// No application object is created, since layout here depends only on the fixed measure.
QTEST_APPLESS_MAIN(PrintLayoutTest)
#include "tst_print_layout.moc"
