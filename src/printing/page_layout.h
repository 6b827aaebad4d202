#pragma once

#include <QHash>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// The printed page, laid out in millimetres from the top left corner of the
// printable area. Nothing here knows about the printer: the layout measures
// texts through TextMeasure and hands every text and rule to a PageCanvas.

namespace surimaru {

// Header and footer are set in bold italic, the body in regular weight.
enum class TextStyle { Body, Frame };

// What the layout needs to know about the fonts on the printer.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Height of the text "A" in the body font: the height of one printed line.
    virtual double lineHeight() const = 0;
    // Printed width of a text.
    virtual double width(TextStyle style, QStringView text) const = 0;
};

// Every left-aligned text starts this far from the left edge.
inline constexpr double kLeftMargin = 10;
// Width of the header and footer rules, in printer dots.
inline constexpr int kRuleWidthDots = 3;

// The figures a print job lays its pages out by.
struct PageMetrics {
    double lineHeight = 0;   // L
    int linesPerPage = 0;    // N: whole lines in the printable height
    int pageBodyHeight = 0;  // L × N, rounded
    int rightEdge = 0;       // no text goes to the right of it

    // Nothing when the line height is not a positive length (no usable font).
    static std::optional<PageMetrics> forPrintableArea(double lineHeight, QSizeF printableArea);
};

struct PlacedText {
    TextStyle style = TextStyle::Body;
    double x = 0;     // left end
    double top = 0;
    QString text;

    friend bool operator==(const PlacedText &, const PlacedText &) = default;
};

// A horizontal line.
struct PlacedRule {
    double x1 = 0;
    double x2 = 0;
    double y = 0;
    int widthDots = kRuleWidthDots;

    friend bool operator==(const PlacedRule &, const PlacedRule &) = default;
};

// Where the layout puts what it has placed: the printer, or a record of pages.
class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    // Starts page `number` (counted from 1); later pages follow the earlier.
    virtual void beginPage(int number) = 0;
    virtual void drawText(const PlacedText &text) = 0;
    virtual void drawRule(const PlacedRule &rule) = 0;
};

struct LaidOutPage {
    int number = 0;
    QList<PlacedText> texts;   // in the order they were placed
    QList<PlacedRule> rules;

    // The texts of the body lines, top to bottom.
    QStringList bodyLines() const;
};

// Keeps the pages as they are laid out, to be drawn later in one go.
class PageRecorder final : public PageCanvas {
public:
    void beginPage(int number) override;
    void drawText(const PlacedText &text) override;
    void drawRule(const PlacedRule &rule) override;

    const QList<LaidOutPage> &pages() const { return m_pages; }
    // Draws every recorded page on another canvas.
    void replay(PageCanvas &target) const;

private:
    QList<LaidOutPage> m_pages;
};

// Cuts a text into printed lines: at every "\n", which is dropped, and before
// the first character whose right end would pass the right edge. A character
// that is wider than the whole line gets a line of its own, so every line
// takes at least one character and the cutting always ends. Each character
// (a surrogate pair counts as one) is measured once per breaker, so the work
// grows with the length of the text.
class LineBreaker {
public:
    LineBreaker(QStringView text, int rightEdge, const TextMeasure &measure);

    bool atEnd() const { return m_position >= m_text.size(); }
    QStringView nextLine();
    // Characters taken so far, line breaks included.
    qsizetype consumed() const { return m_position; }

private:
    double characterWidth(QStringView character);

    QStringView m_text;
    qsizetype m_position = 0;
    int m_rightEdge;
    const TextMeasure &m_measure;
    QHash<char32_t, double> m_widths;
};

// What a print job prints, taken once when the job starts.
struct PrintSource {
    QString caption;   // the document's caption: its path or untitled name
    QString text;      // "\n" line breaks
    QString date;      // today in the short date format
};

// The page label of the header: "3項".
QString pageLabel(int pageNumber);

// The progress bar of frmPrint: 0 to 25 squares for the share of the text done.
int progressSquares(qsizetype done, qsizetype total);
inline constexpr int kProgressSquares = 25;

// Lays a document out page by page, one printed line per call, so that the
// caller can stop or let the user interface run between lines.
class PageComposer {
public:
    PageComposer(const PrintSource &source, const PageMetrics &metrics, const TextMeasure &measure,
                 PageCanvas &canvas);

    // Starts the first page with its header and footer.
    void begin();
    bool atEnd() const { return m_lines.atEnd(); }
    // Places the next line, on a new page when its top would lie below the body.
    void printNextLine();

    int pageNumber() const { return m_pageNumber; }
    int progressSquares() const;

private:
    void startPage();
    void printPageFrame();
    double bodyLineTop(int index) const;

    const PrintSource &m_source;
    PageMetrics m_metrics;
    const TextMeasure &m_measure;
    PageCanvas &m_canvas;
    LineBreaker m_lines;
    int m_pageNumber = 0;
    int m_lineOnPage = 0;
};

// Lays out the whole document without a pause.
void layOutDocument(const PrintSource &source, const PageMetrics &metrics, const TextMeasure &measure,
                    PageCanvas &canvas);

} // namespace surimaru
