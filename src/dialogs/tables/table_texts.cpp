#include "dialogs/tables/table_texts.h"

namespace surimaru {

namespace {

QString attribute(const char *name, const QString &value)
{
    return u' ' + QLatin1String(name) + QStringLiteral("=\"") + value + u'"';
}

// The content goes on the empty line between the tags.
QString withEmptyLine(const QString &openingTag, const char *element)
{
    return openingTag + QStringLiteral(">\r\n\r\n</") + QLatin1String(element) + u'>';
}

QString rowOrCellText(const char *element, const RowCellFields &fields)
{
    QString tag = u'<' + QLatin1String(element) + attribute("align", fields.align) + attribute("valign", fields.valign);
    if (fields.withBackground)
        tag += attribute("bgcolor", fields.background);
    return withEmptyLine(tag, element);
}

} // namespace

QString tableText(const TableFields &fields)
{
    QString tag = QStringLiteral("<table") + attribute("align", fields.align) + attribute("border", fields.border);
    if (fields.withBackground)
        tag += attribute("bgcolor", fields.background);
    if (fields.withBorderColor)
        tag += attribute("bordercolor", fields.borderColor);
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
