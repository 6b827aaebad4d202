/*
 * Moves between the layout's millimetres and the device's dots through its logical DPI, measuring
 * with font metrics bound to the device and drawing with a QPainter. FontTextMeasure feeds the
 * layout its sizes; PainterCanvas receives the placed texts and rules and collects every character
 * it draws, which the caller reads after the replay.
 */
#include "printing/print_device.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace surimaru {

namespace {

constexpr double kMillimetresPerInch = 25.4;

} // namespace

QFont frameFont(const QFont &bodyFont)
{
    QFont font = bodyFont;
    font.setBold(true);
    font.setItalic(true);
    return font;
}

FontTextMeasure::FontTextMeasure(const QFont &bodyFont, QPaintDevice *device)
    : m_body(bodyFont, device)
    , m_frame(frameFont(bodyFont), device)
    , m_millimetresPerDotX(kMillimetresPerInch / device->logicalDpiX())
    , m_millimetresPerDotY(kMillimetresPerInch / device->logicalDpiY())
{
}

double FontTextMeasure::lineHeight() const
{
    // Example: 50 dots at 600 dpi is 50 × 25.4 / 600 ≈ 2.12 mm.
    return m_body.height() * m_millimetresPerDotY;
}

double FontTextMeasure::width(TextStyle style, QStringView text) const
{
    const QFontMetricsF &metrics = style == TextStyle::Body ? m_body : m_frame;
    return metrics.horizontalAdvance(text.toString()) * m_millimetresPerDotX;
}

PainterCanvas::PainterCanvas(QPainter &painter, QPagedPaintDevice &device, const QFont &bodyFont)
    : m_painter(painter)
    , m_device(device)
    , m_bodyFont(bodyFont)
    , m_frameFont(frameFont(bodyFont))
    , m_dotsPerMillimetreX(device.logicalDpiX() / kMillimetresPerInch)
    , m_dotsPerMillimetreY(device.logicalDpiY() / kMillimetresPerInch)
    , m_bodyAscent(QFontMetricsF(m_bodyFont, &device).ascent())
    , m_frameAscent(QFontMetricsF(m_frameFont, &device).ascent())
{
    // Set once for texts; drawRule replaces the pen with its own.
    m_painter.setPen(Qt::black);
}

void PainterCanvas::beginPage(int)
{
    // The device starts on its first page by itself.
    if (!m_firstPage)
        m_device.newPage();
    // The number is ignored: pages follow in the order of the calls.
    m_firstPage = false;
}

void PainterCanvas::drawText(const PlacedText &text)
{
    const bool body = text.style == TextStyle::Body;
    m_painter.setFont(body ? m_bodyFont : m_frameFont);
    // The layout gives the top of a text; QPainter wants its baseline.
    m_painter.drawText(dots(text.x, text.top) + QPointF(0, body ? m_bodyAscent : m_frameAscent), text.text);
    // Collected as code points, so a surrogate pair counts as one character.
    for (char32_t c : text.text.toUcs4())
        m_printed.insert(c);
}

void PainterCanvas::drawRule(const PlacedRule &rule)
{
    // The flat cap keeps the rule's ends exactly at x1 and x2.
    m_painter.setPen(QPen(Qt::black, rule.widthDots, Qt::SolidLine, Qt::FlatCap));
    m_painter.drawLine(dots(rule.x1, rule.y), dots(rule.x2, rule.y));
}

QPointF PainterCanvas::dots(double xMillimetres, double yMillimetres) const
{
    // Example: 10 mm at 600 dpi is 10 × 600 / 25.4 ≈ 236.2 dots.
    return {xMillimetres * m_dotsPerMillimetreX, yMillimetres * m_dotsPerMillimetreY};
}

} // namespace surimaru
