#include "dialogs/links/link_texts.h"

#include "text/html_attribute.h"
#include "text/line_breaks.h"

#include <QDir>

namespace surimaru {

namespace {

// Characters that a browser would not take as part of a file name in a
// link: "%" starts an escape, "#" a fragment, "?" a query, a double quote
// ends the attribute, "&" may start a character reference, a backslash is
// read as "/" in file links, and control characters are dropped.
bool changesTheLink(QChar c)
{
    static const QString special = QStringLiteral("%#?\"&\\");
    return special.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f;
}

QString escaped(QChar c)
{
    return u'%' + QString::number(c.unicode(), 16).rightJustified(2, u'0').toUpper();
}

} // namespace

QString linkText(const LinkFields &fields)
{
    QString text = QStringLiteral("<a href=\"") + fields.address + QStringLiteral("\">") + kCrLf + fields.text
                   + kCrLf + QStringLiteral("</a>");
    if (fields.lineBreakTag)
        text += QStringLiteral("<br>");
    if (fields.newLine)
        text += kCrLf;
    return text;
}

QString imageText(const ImageFields &fields)
{
    QString tag = QStringLiteral("<img src=\"");
    if (!fields.nameOnly)
        tag += QStringLiteral("file://");
    tag += fields.file + u'"' + htmlAttribute("alt", fields.alt);
    if (!fields.border.isEmpty())
        tag += htmlAttribute("border", fields.border);
    tag += u'>';
    if (fields.centered)
        return QStringLiteral("<center>") + tag + QStringLiteral("</center>");
    return tag;
}

QString linkPathOfFile(const QString &path)
{
    // On Windows the separators turn into "/"; elsewhere a backslash is an
    // ordinary character of a file name and is escaped below.
    const QString slashed = QDir::fromNativeSeparators(path);
    QString link;
    link.reserve(slashed.size());
    for (const QChar c : slashed)
        link += changesTheLink(c) ? escaped(c) : QString(c);
    return link;
}

QString fileLinkOpening(const QString &linkPath)
{
    return QStringLiteral("<a href=\"file://") + linkPath + QStringLiteral("\">");
}

QString fileLinkClosing()
{
    return QStringLiteral("</a>");
}

} // namespace surimaru
