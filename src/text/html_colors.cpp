/*
 * Converts between QColor, the packed ColorValue and "#RRGGBB" text. It also supplies the eight
 * named colours of the colour combos and their preview colours, both taken from one table.
 */
#include "text/html_colors.h"

#include <array>

namespace surimaru {

namespace {

struct NamedColor {
    const char *name;
    int red, green, blue;
};

// Matched in this order; the combos list the names in the same order.
constexpr std::array<NamedColor, 8> kNamedColors{{
    {"black", 0, 0, 0},
    {"blue", 0, 0, 255},
    {"cyan", 0, 255, 255},
    {"gray", 192, 192, 192},
    {"green", 0, 255, 0},
    {"red", 255, 0, 0},
    {"white", 255, 255, 255},
    {"yellow", 255, 255, 0},
}};

QString twoHexDigits(ColorValue component)
{
    // Only the low byte counts, so the caller shifts the wanted component down first.
    return QString::number(component & 0xFF, 16).toUpper().rightJustified(2, u'0');
}

} // namespace

ColorValue colorValue(const QColor &color)
{
    return ColorValue(color.red()) | ColorValue(color.green()) << 8 | ColorValue(color.blue()) << 16;
}

QColor colorFromValue(ColorValue value)
{
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

QString colorToHtml(ColorValue color)
{
    // Red comes from the low byte: QColor(255, 128, 0) packs to 0x0080FF and gives "#FF8000".
    return u'#' + twoHexDigits(color) + twoHexDigits(color >> 8) + twoHexDigits(color >> 16);
}

QString colorToHtml(const QColor &color)
{
    return colorToHtml(colorValue(color));
}

QStringList colorComboNames()
{
    QStringList names;
    for (const NamedColor &row : kNamedColors)
        names << QString::fromLatin1(row.name);
    return names;
}

std::optional<QColor> colorNamePreview(const QString &comboText)
{
    // A linear scan of the eight names that returns the first exact match.
    for (const NamedColor &row : kNamedColors)
        if (comboText == QLatin1String(row.name))
            return QColor(row.red, row.green, row.blue);
    return std::nullopt;
}

} // namespace surimaru
