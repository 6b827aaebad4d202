#include "dialogs/blocks/block_texts.h"

namespace surimaru {

namespace {

QString attribute(const char *name, const QString &value)
{
    return u' ' + QLatin1String(name) + QStringLiteral("=\"") + value + u'"';
}

} // namespace

QString headingText(const HeadingFields &fields)
{
    return QStringLiteral("<h") + fields.level + attribute("align", fields.align) + u'>' + fields.text
           + QStringLiteral("</h") + fields.level + u'>';
}

QString ruleText(const RuleFields &fields)
{
    return QStringLiteral("<hr") + attribute("size", fields.size) + attribute("color", fields.color)
           + attribute("align", fields.align) + u'>';
}

std::optional<QString> divText(const QString &align)
{
    if (align.isEmpty())
        return std::nullopt;
    return QStringLiteral("<div") + attribute("align", align) + QStringLiteral(">\r\n\r\n</div>");
}

QString marqueeText(const MarqueeFields &fields)
{
    const QString background = fields.transparent ? QString() : fields.background;
    const QString loop = fields.endless ? QStringLiteral("infinite") : fields.loop;
    return QStringLiteral("<marquee") + attribute("behavior", fields.behavior)
           + attribute("direction", fields.direction) + attribute("align", fields.align)
           + attribute("bgcolor", background) + attribute("width", fields.width + u'%')
           + attribute("height", fields.height + u'%') + attribute("loop", loop)
           + attribute("scrollamount", fields.scrollAmount) + attribute("scrolldelay", fields.scrollDelay)
           + QStringLiteral(">\r\n") + fields.text + QStringLiteral("\r\n</marquee>");
}

} // namespace surimaru
