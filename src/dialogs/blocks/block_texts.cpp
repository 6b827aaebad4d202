/*
 * Builds the markup strings for the block dialogs by joining tag text with the attribute pieces
 * that htmlAttribute returns. For example, level "2", align "center" and text "Hi" give "<h2",
 * then htmlAttribute("align", "center"), then ">Hi</h2>".
 */
#include "dialogs/blocks/block_texts.h"

#include "text/html_attribute.h"

namespace surimaru {

QString headingText(const HeadingFields &fields)
{
    return QStringLiteral("<h") + fields.level + htmlAttribute("align", fields.align) + u'>' + fields.text
           + QStringLiteral("</h") + fields.level + u'>';
}

QString ruleText(const RuleFields &fields)
{
    return QStringLiteral("<hr") + htmlAttribute("size", fields.size) + htmlAttribute("color", fields.color)
           + htmlAttribute("align", fields.align) + u'>';
}

std::optional<QString> divText(const QString &align)
{
    if (align.isEmpty())
        return std::nullopt;
    // The CRLF pair leaves one empty line between the opening and closing tags.
    return QStringLiteral("<div") + htmlAttribute("align", align) + QStringLiteral(">\r\n\r\n</div>");
}

QString marqueeText(const MarqueeFields &fields)
{
    // A transparent background passes an empty value for bgcolor, whatever color was picked.
    const QString background = fields.transparent ? QString() : fields.background;
    const QString loop = fields.endless ? QStringLiteral("infinite") : fields.loop;
    // The percent sign is appended to width and height in every case, so "100" becomes "100%".
    return QStringLiteral("<marquee") + htmlAttribute("behavior", fields.behavior)
           + htmlAttribute("direction", fields.direction) + htmlAttribute("align", fields.align)
           + htmlAttribute("bgcolor", background) + htmlAttribute("width", fields.width + u'%')
           + htmlAttribute("height", fields.height + u'%') + htmlAttribute("loop", loop)
           + htmlAttribute("scrollamount", fields.scrollAmount) + htmlAttribute("scrolldelay", fields.scrollDelay)
           + QStringLiteral(">\r\n") + fields.text + QStringLiteral("\r\n</marquee>");
}

} // namespace surimaru
