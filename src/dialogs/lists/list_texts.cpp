/*
 * Builds the list texts from a tag name, a type and a count of empty items; the UL and OL texts
 * differ only in the element name.
 */
#include "dialogs/lists/list_texts.h"

namespace surimaru {

namespace {

QString listText(const char *element, const ListFields &fields)
{
    const QString name = QLatin1String(element);
    // With type "disc" and 2 items the result is "<ul type="disc">", a break, two "<li>" lines and
    // "</ul>".
    return u'<' + name + QStringLiteral(" type=\"") + fields.type + QStringLiteral("\">\r\n")
           + listItemsText(fields.items) + QStringLiteral("</") + name + u'>';
}

} // namespace

QString unorderedListText(const ListFields &fields)
{
    return listText("ul", fields);
}

QString orderedListText(const ListFields &fields)
{
    return listText("ol", fields);
}

QString listItemsText(int count)
{
    // A count of zero or less is clamped to 0 and gives an empty string.
    return QStringLiteral("<li>\r\n").repeated(qMax(count, 0));
}

} // namespace surimaru
