#pragma once

#include "printing/page_layout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSet>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// The page layout on a real device: fonts measured and texts drawn with
// QPainter, millimetres turned into the device's dots.

namespace surimaru {

// Header and footer font: the body font in bold italic.
QFont frameFont(const QFont &bodyFont);

// Measures texts in the document's font as the device will print them.
class FontTextMeasure final : public TextMeasure {
public:
    FontTextMeasure(const QFont &bodyFont, QPaintDevice *device);

    double lineHeight() const override;
    double width(TextStyle style, QStringView text) const override;

private:
    QFontMetricsF m_body;
    QFontMetricsF m_frame;
    double m_millimetresPerDotX;
    double m_millimetresPerDotY;
};

// Draws placed texts and rules with a painter that is active on a paged
// device whose origin is the top left corner of the printable area.
class PainterCanvas final : public PageCanvas {
public:
    PainterCanvas(QPainter &painter, QPagedPaintDevice &device, const QFont &bodyFont);

    void beginPage(int number) override;
    void drawText(const PlacedText &text) override;
    void drawRule(const PlacedRule &rule) override;

    // Every character drawn so far.
    const QSet<char32_t> &printedCharacters() const { return m_printed; }

private:
    QPointF dots(double xMillimetres, double yMillimetres) const;

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    QFont m_bodyFont;
    QFont m_frameFont;
    double m_dotsPerMillimetreX;
    double m_dotsPerMillimetreY;
    double m_bodyAscent;    // in dots
    double m_frameAscent;
    bool m_firstPage = true;
    QSet<char32_t> m_printed;
};

} // namespace surimaru
