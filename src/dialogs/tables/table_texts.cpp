/*
 * Builds the text the table, row and cell dialogs insert: an opening tag with its attributes
 * appended in a fixed order, then a CRLF, an empty line and the closing tag.
 */
#include "dialogs/tables/table_texts.h"

#include "text/html_attribute.h"

namespace surimaru {

namespace {

// The content goes on the empty line between the tags.
QString withEmptyLine(const QString &openingTag, const char *element)
{
    // For a table this appends ">", then "\r\n\r\n", then "</table>".
    return openingTag + QStringLiteral(">\r\n\r\n</") + QLatin1String(element) + u'>';
}

QString rowOrCellText(const char *element, const RowCellFields &fields)
{
    // Attributes go in the order align, valign, then bgcolor, which is added only when its box is
    // checked.
    QString tag = u'<' + QLatin1String(element) + htmlAttribute("align", fields.align) + htmlAttribute("valign", fields.valign);
    if (fields.withBackground)
        tag += htmlAttribute("bgcolor", fields.background);
    return withEmptyLine(tag, element);
}

} // namespace

QString tableText(const TableFields &fields)
{
    // Attributes go in the order align, border, bgcolor, bordercolor.
    QString tag = QStringLiteral("<table") + htmlAttribute("align", fields.align) + htmlAttribute("border", fields.border);
    if (fields.withBackground)
        tag += htmlAttribute("bgcolor", fields.background);
    if (fields.withBorderColor)
        tag += htmlAttribute("bordercolor", fields.borderColor);
    return withEmptyLine(tag, "table");
}

QString rowText(const RowCellFields &fields)
{
    return rowOrCellText("tr", fields);
}

QString cellText(const RowCellFields &fields)
{
    return rowOrCellText("td", fields);
}

} // namespace surimaru
