#include "dialogs/frames/frame_texts.h"

namespace surimaru {

namespace {

QString attribute(const char *name, const QString &value)
{
    return u' ' + QLatin1String(name) + QStringLiteral("=\"") + value + u'"';
}

} // namespace

QString frameText(const FrameFields &fields)
{
    return QStringLiteral("<frame") + attribute("src", fields.source) + attribute("name", fields.name)
           + attribute("scrolling", fields.scrolling) + u'>';
}

QString frameSetText(const FrameSetFields &fields)
{
    return QStringLiteral("<frameset") + attribute("rows", fields.rows) + attribute("cols", fields.cols)
           + QStringLiteral("></frameset>");
}

} // namespace surimaru
