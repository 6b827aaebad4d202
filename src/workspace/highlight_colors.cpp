/*
 * Derives the HTML highlighting colors from a palette. Each kind gets a hue at a lightness chosen
 * for a light or dark base, or for comments the midpoint of text and base. readableOn then steps
 * its lightness until contrastRatio with the base reaches 4.5, or 3.0 for comments. Luminance and
 * contrast follow the sRGB relative-luminance formulas.
 */
#include "workspace/highlight_colors.h"

#include <algorithm>
#include <cmath>

namespace surimaru {

namespace {

double relativeLuminance(const QColor &color)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// `color` made darker on a light base, lighter on a dark one, until it
// reaches `minimum` contrast with the base (or black or white).
QColor readableOn(QColor color, const QColor &base, double minimum)
{
    // A base below 0.18 luminance counts as dark, so colors are lightened on it rather than
    // darkened.
    const bool darkBase = relativeLuminance(base) < 0.18;
    float hue, saturation, lightness, alpha;
    color.getHslF(&hue, &saturation, &lightness, &alpha);
    // At most 40 steps of 0.025 cover the whole lightness range, so the loop ends even where the
    // contrast cannot be reached; the last color tried is returned then.
    for (int step = 0; step < 40 && contrastRatio(color, base) < minimum; ++step) {
        lightness = std::clamp(lightness + (darkBase ? 0.025f : -0.025f), 0.0f, 1.0f);
        color = QColor::fromHslF(hue, saturation, lightness);
    }
    return color;
}

QColor fromHue(int hue, const QColor &base)
{
    const bool darkBase = relativeLuminance(base) < 0.18;
    return QColor::fromHsl(hue, 200, darkBase ? 175 : 90);
}

QColor between(const QColor &a, const QColor &b)
{
    return QColor::fromRgbF((a.redF() + b.redF()) / 2, (a.greenF() + b.greenF()) / 2, (a.blueF() + b.blueF()) / 2);
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Adding 0.05 keeps the ratio finite for black: black on white gives (1 + 0.05) / (0 + 0.05) =
    // 21, the largest possible ratio.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

HighlightColors::HighlightColors(const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor link = palette.color(QPalette::Active, QPalette::Link);
    // A gray link color has no hue (hslHue gives -1), so hue 220 is used instead.
    const int linkHue = link.hslHue() >= 0 ? link.hslHue() : 220;

    const auto set = [&](HtmlKind kind, const QColor &color, double minimum) {
        m_colors[std::size_t(kind)] = readableOn(color, base, minimum);
    };
    set(HtmlKind::Tag, fromHue(linkHue, base), 4.5);
    set(HtmlKind::AttributeName, fromHue(30, base), 4.5);
    set(HtmlKind::AttributeValue, fromHue(130, base), 4.5);
    set(HtmlKind::Comment, between(text, base), 3.0);
    set(HtmlKind::CharacterReference, fromHue(0, base), 4.5);
    set(HtmlKind::Doctype, fromHue(290, base), 4.5);
    set(HtmlKind::CodeString, fromHue(170, base), 4.5);
    set(HtmlKind::CodeComment, between(text, base), 3.0);
}

} // namespace surimaru
