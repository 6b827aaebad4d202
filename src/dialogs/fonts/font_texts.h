#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

namespace surimaru {

// The style tags the font dialog can put around its text, in the order they
// are written.
enum class FontStyle {
    Bold = 0x01,
    Italic = 0x02,
    Underline = 0x04,
    Strike = 0x08,
    Center = 0x10,
    Emphasis = 0x20,
};
Q_DECLARE_FLAGS(FontStyles, FontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontStyles)

// The element name of a style tag: "b", "i", "u", "s", "center", "em".
QString styleElement(FontStyle style);

// The fields of the font dialog Form2, as typed or chosen.
struct FontFields {
    QString text;
    bool withFace = false;
    QString face;
    bool withSizeAndColor = false;
    QString size;
    QString color;
    FontStyles styles;
    bool lineBreakAfter = false;
};

// The font block: the FONT tag with the attributes that are switched on, the
// style tags, the text, the style tags closed in the same order (not nested),
// a line break and the closing tag, then optionally "<br>" and a line break.
QString fontBlockText(const FontFields &fields);

// The opening FONT tag of the colored-font dialog Form32; its closing tag is
// always "</font>".
QString coloredFontOpenTag(const QString &color);
inline QString fontCloseTag()
{
    return QStringLiteral("</font>");
}

// The font names the face list offers: sorted alphabetically without regard
// to case; names that differ only in case keep a fixed order (uppercase
// first).
QStringList sortedFontNames(QStringList names);

// The face list for the family names the font database lists: each family
// once, by the name a browser matches, sorted as above. Qt writes a family
// that two foundries make as "C059 [urw]" and "C059 [UKWN]", and it lists its
// own aliases Serif, Sans Serif and Monospace as if they were families.
QStringList fontFaceNames(const QStringList &families);

} // namespace surimaru
