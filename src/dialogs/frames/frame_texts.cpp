/*
 * Builds frame and frameset tags from the dialog fields, with attributes in a fixed order through
 * htmlAttribute; a frameset's closing tag follows its opening directly.
 */
#include "dialogs/frames/frame_texts.h"

#include "text/html_attribute.h"

namespace surimaru {

QString frameText(const FrameFields &fields)
{
    return QStringLiteral("<frame") + htmlAttribute("src", fields.source) + htmlAttribute("name", fields.name)
           + htmlAttribute("scrolling", fields.scrolling) + u'>';
}

QString frameSetText(const FrameSetFields &fields)
{
    return QStringLiteral("<frameset") + htmlAttribute("rows", fields.rows) + htmlAttribute("cols", fields.cols)
           + QStringLiteral("></frameset>");
}

} // namespace surimaru
