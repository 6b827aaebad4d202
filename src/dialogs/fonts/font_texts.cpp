#include "dialogs/fonts/font_texts.h"

#include "text/html_attribute.h"

#include <QRegularExpression>
#include <algorithm>

namespace surimaru {

namespace {

constexpr FontStyle stylesInOrder[] = {FontStyle::Bold,   FontStyle::Italic, FontStyle::Underline,
                                       FontStyle::Strike, FontStyle::Center, FontStyle::Emphasis};

// Opening or closing tags of the chosen styles, always in the order above.
QString styleTags(FontStyles styles, const QString &tagStart)
{
    QString tags;
    for (FontStyle style : stylesInOrder) {
        if (styles.testFlag(style))
            tags += tagStart + styleElement(style) + u'>';
    }
    return tags;
}

// The names Qt's font database gives the fontconfig aliases; no font file
// carries them.
const QStringList qtFontAliases = {QStringLiteral("Serif"), QStringLiteral("Sans Serif"),
                                   QStringLiteral("Monospace")};

// "C059 [urw]" -> "C059"; a name without a foundry stays as it is.
QString withoutFoundry(QString family)
{
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\[\\]]*\\]$"));
    return family.remove(foundry);
}

} // namespace

QString styleElement(FontStyle style)
{
    switch (style) {
    case FontStyle::Bold:
        return QStringLiteral("b");
    case FontStyle::Italic:
        return QStringLiteral("i");
    case FontStyle::Underline:
        return QStringLiteral("u");
    case FontStyle::Strike:
        return QStringLiteral("s");
    case FontStyle::Center:
        return QStringLiteral("center");
    case FontStyle::Emphasis:
        return QStringLiteral("em");
    }
    return {};
}

QString fontBlockText(const FontFields &fields)
{
    QString block = QStringLiteral("<font");
    if (fields.withFace)
        block += htmlAttribute("face", fields.face);
    // The opening tag ends its own line only when it carries size and color.
    if (fields.withSizeAndColor)
        block += htmlAttribute("size", fields.size) + htmlAttribute("color", fields.color) + QStringLiteral(">\r\n");
    else
        block += u'>';
    block += styleTags(fields.styles, QStringLiteral("<"));
    block += fields.text;
    block += styleTags(fields.styles, QStringLiteral("</"));
    block += QStringLiteral("\r\n") + fontCloseTag();
    if (fields.lineBreakAfter)
        block += QStringLiteral("<br>\r\n");
    return block;
}

QString coloredFontOpenTag(const QString &color)
{
    return QStringLiteral("<font") + htmlAttribute("color", color) + u'>';
}

QStringList sortedFontNames(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int caseless = a.compare(b, Qt::CaseInsensitive);
        return caseless != 0 ? caseless < 0 : a.compare(b, Qt::CaseSensitive) < 0;
    });
    return names;
}

QStringList fontFaceNames(const QStringList &families)
{
    QStringList names;
    for (const QString &family : families) {
        const QString name = withoutFoundry(family);
        if (!qtFontAliases.contains(name))
            names << name;
    }
    names.removeDuplicates();
    return sortedFontNames(names);
}

} // namespace surimaru
