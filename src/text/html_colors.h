#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

namespace surimaru {

// A color value as the program stores it: red in bits 0 to 7, green in
// bits 8 to 15, blue in bits 16 to 23; bits 24 to 31 are ignored.
using ColorValue = quint32;

ColorValue colorValue(const QColor &color);
QColor colorFromValue(ColorValue value);

// ColorToHtml: "#" and red, green, blue as two uppercase hex digits each.
QString colorToHtml(ColorValue color);
QString colorToHtml(const QColor &color);

// The names of the color combo boxes, in list order.
QStringList colorComboNames();

// ColorNamePreview: the preview color of a color combo's text, matched
// exactly (case counts) against the list names; nothing for any other text.
// "gray" previews as the light gray 192, 192, 192.
std::optional<QColor> colorNamePreview(const QString &comboText);

} // namespace surimaru
