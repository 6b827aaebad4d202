/*
 * Turns a line height and printable area into page figures, cuts the text into printed lines, and
 * places each line, with a header and footer frame per page, on a PageCanvas. PageComposer owns a
 * LineBreaker over the source text; begin must run first so that a page exists before
 * printNextLine draws on it. PageRecorder keeps the pages so they can be replayed later onto a
 * real canvas. Body lines start four line heights down, below the header text and its rule.
 */
#include "printing/page_layout.h"

#include <algorithm>
#include <cmath>

namespace surimaru {

std::optional<PageMetrics> PageMetrics::forPrintableArea(double lineHeight, QSizeF printableArea)
{
    // The negated comparison also rejects NaN, and isfinite rejects infinity; zero or a negative
    // height gives nothing.
    if (!(lineHeight > 0) || !std::isfinite(lineHeight))
        return std::nullopt;
    PageMetrics metrics;
    metrics.lineHeight = lineHeight;
    // A line height far below any font's keeps the count within range.
    constexpr double kMostLines = 1e6;
    // Example: height 277 mm, L 4.2 gives 65.95, so 65 lines; a negative height counts as 0 lines.
    metrics.linesPerPage = int(std::min(kMostLines, std::floor(std::max(0.0, printableArea.height()) / lineHeight)));
    // With the numbers above, 4.2 × 65 = 273.
    metrics.pageBodyHeight = int(std::lround(lineHeight * metrics.linesPerPage));
    // Example: width 190 gives 180, leaving the same 10 mm on the right as the left margin.
    metrics.rightEdge = int(std::lround(printableArea.width() - kLeftMargin));
    return metrics;
}

QStringList LaidOutPage::bodyLines() const
{
    QStringList lines;
    for (const PlacedText &text : texts)
        if (text.style == TextStyle::Body)
            lines << text.text;
    return lines;
}

void PageRecorder::beginPage(int number)
{
    // drawText and drawRule append to the last page, so beginPage must come before them.
    m_pages.append(LaidOutPage{number, {}, {}});
}

void PageRecorder::drawText(const PlacedText &text)
{
    m_pages.last().texts.append(text);
}

void PageRecorder::drawRule(const PlacedRule &rule)
{
    m_pages.last().rules.append(rule);
}

void PageRecorder::replay(PageCanvas &target) const
{
    // Rules are drawn before texts on each page, so the interleaving of recording is not kept,
    // only the order within each kind.
    for (const LaidOutPage &page : m_pages) {
        target.beginPage(page.number);
        for (const PlacedRule &rule : page.rules)
            target.drawRule(rule);
        for (const PlacedText &text : page.texts)
            target.drawText(text);
    }
}

LineBreaker::LineBreaker(QStringView text, int rightEdge, const TextMeasure &measure)
    : m_text(text)
    , m_rightEdge(rightEdge)
    , m_measure(measure)
{
}

QStringView LineBreaker::nextLine()
{
    const qsizetype start = m_position;
    double width = 0;
    qsizetype i = start;
    while (i < m_text.size()) {
        // The newline ends the line but is consumed, so the next line starts after it.
        if (m_text[i] == u'\n') {
            m_position = i + 1;
            return m_text.sliced(start, i - start);
        }
        // A lone surrogate is measured as one unit of its own.
        const bool pair = m_text[i].isHighSurrogate() && i + 1 < m_text.size() && m_text[i + 1].isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        // Widths are added up character by character rather than measuring
        // ever longer beginnings of the line again.
        width += characterWidth(m_text.sliced(i, length));
        // The character that crosses the edge is not consumed and starts the next line; i > start
        // keeps at least one character per line. Example: edge 180, width so far 168 plus a 4 mm
        // character gives 182 > 180, so the cut falls before it.
        if (kLeftMargin + width > m_rightEdge && i > start) {
            m_position = i;
            return m_text.sliced(start, i - start);
        }
        i += length;
    }
    // Reached only for a last line with no trailing newline; a text ending in a newline is at its
    // end right after it, so no empty line follows.
    m_position = m_text.size();
    return m_text.sliced(start);
}

double LineBreaker::characterWidth(QStringView character)
{
    // The key is the code point, so a surrogate pair is cached as one character.
    const char32_t key = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                               : char32_t(character[0].unicode());
    auto found = m_widths.constFind(key);
    if (found == m_widths.constEnd())
        found = m_widths.insert(key, m_measure.width(TextStyle::Body, character));
    return found.value();
}

QString pageLabel(int pageNumber)
{
    return QString::number(pageNumber) + QStringLiteral("項");
}

int progressSquares(qsizetype done, qsizetype total)
{
    // With no text, the bar shows full.
    if (total <= 0)
        return kProgressSquares;
    // Example: 40 of 100 characters gives 40 × 25 / 100 = 10 squares; the division rounds down.
    return int(done * kProgressSquares / total);
}

// The source is held by reference and its text viewed by the breaker, so it must outlive the
// composer.
PageComposer::PageComposer(const PrintSource &source, const PageMetrics &metrics, const TextMeasure &measure,
                           PageCanvas &canvas)
    : m_source(source)
    , m_metrics(metrics)
    , m_measure(measure)
    , m_canvas(canvas)
    , m_lines(source.text, metrics.rightEdge, measure)
{
}

void PageComposer::begin()
{
    startPage();
}

void PageComposer::printNextLine()
{
    // Line tops are whole multiples of L, so comparing them is exact however
    // many lines went before. On a page too short for any body line, a new
    // page would not help: the line goes on the page it starts.
    const double L = m_metrics.lineHeight;
    if (bodyLineTop(m_lineOnPage) > L * (m_metrics.linesPerPage - 4) && m_lineOnPage > 0)
        startPage();
    const QStringView line = m_lines.nextLine();
    // The line is copied out of the view, since the canvas may keep it.
    m_canvas.drawText({TextStyle::Body, kLeftMargin, bodyLineTop(m_lineOnPage), line.toString()});
    ++m_lineOnPage;
}

int PageComposer::progressSquares() const
{
    return surimaru::progressSquares(m_lines.consumed(), m_source.text.size());
}

void PageComposer::startPage()
{
    // Numbering before beginPage makes the first page 1.
    ++m_pageNumber;
    m_lineOnPage = 0;
    m_canvas.beginPage(m_pageNumber);
    printPageFrame();
}

void PageComposer::printPageFrame()
{
    const double L = m_metrics.lineHeight;
    const double right = m_metrics.rightEdge;
    const double headerTop = L;
    const double footerTop = L * (m_metrics.linesPerPage - 1);
    // The text ends exactly at the right edge.
    const auto rightAligned = [&](const QString &text, double top) {
        return PlacedText{TextStyle::Frame, right - m_measure.width(TextStyle::Frame, text), top, text};
    };

    m_canvas.drawText({TextStyle::Frame, kLeftMargin, headerTop, m_source.caption});
    m_canvas.drawText(rightAligned(pageLabel(m_pageNumber), headerTop));
    // The header rule lies one line below the header's top.
    m_canvas.drawRule({kLeftMargin, right, 2 * L, kRuleWidthDots});
    m_canvas.drawText({TextStyle::Frame, kLeftMargin, footerTop, QStringLiteral("Surihon")});
    m_canvas.drawText(rightAligned(m_source.date, footerTop));
    // Example: L 4.2, N 65 puts this rule at 273 − 4.2 = 268.8, the footer's top.
    m_canvas.drawRule({kLeftMargin, right, m_metrics.pageBodyHeight - L, kRuleWidthDots});
}

double PageComposer::bodyLineTop(int index) const
{
    // Index 0 starts at 4L, one line below the header rule.
    return (4 + index) * m_metrics.lineHeight;
}

void layOutDocument(const PrintSource &source, const PageMetrics &metrics, const TextMeasure &measure,
                    PageCanvas &canvas)
{
    PageComposer composer(source, metrics, measure, canvas);
    // begin comes before the loop, so an empty text still gives one framed page.
    composer.begin();
    while (!composer.atEnd())
        composer.printNextLine();
}

} // namespace surimaru
