/*
 * Produces the HTML texts of the page dialogs: the body element, the page skeleton, the beginner
 * skeleton and the meta element. bodyOpeningTag is shared by the BODY text and both skeletons, and
 * lines are separated with kCrLf.
 */
#include "dialogs/pages/page_texts.h"

#include "text/html_attribute.h"
#include "text/line_breaks.h"

namespace surimaru {

namespace {

QString metaTag(const QString &name, const QString &content)
{
    // The attributes come out in the order name, then content.
    return QStringLiteral("<meta") + htmlAttribute("name", name) + htmlAttribute("content", content) + u'>';
}

// Lines each followed by a line break.
QString linesWithBreaks(const QStringList &lines)
{
    // An empty list gives an empty string; every line, the last included, ends in a break.
    QString text;
    for (const QString &line : lines)
        text += line + kCrLf;
    return text;
}

} // namespace

QString bodyOpeningTag(const PageColors &colors)
{
    // The attributes come in the order bgcolor, text, link, alink, vlink.
    return QStringLiteral("<body") + htmlAttribute("bgcolor", colors.background) + htmlAttribute("text", colors.text)
           + htmlAttribute("link", colors.link) + htmlAttribute("alink", colors.activeLink)
           + htmlAttribute("vlink", colors.visitedLink) + u'>';
}

QString bodyText(const PageColors &colors)
{
    // Two breaks leave one empty line between the tags, where the body's content goes.
    return bodyOpeningTag(colors) + kCrLf + kCrLf + QStringLiteral("</body>");
}

QStringList pageSkeletonPieces(const PageSkeletonFields &fields)
{
    // When the author is switched off this piece is empty but still counted, so the list always
    // has five entries.
    const QString authorLine = fields.withAuthor ? linesWithBreaks({metaTag(QStringLiteral("author"), fields.author)})
                                                 : QString();
    // The last piece joins its lines instead of ending each one, so the skeleton ends at "</html>"
    // with no break. Its empty entry makes an empty line after the basefont tag.
    return {
        linesWithBreaks({QStringLiteral("<html>"), QStringLiteral("<head>")}),
        linesWithBreaks({QStringLiteral("<title>") + fields.title + QStringLiteral("</title>"),
                         metaTag(QStringLiteral("editor"), QStringLiteral("Surimaru"))}),
        authorLine,
        linesWithBreaks({QStringLiteral("</head>")}),
        QStringList({bodyOpeningTag(fields.colors),
                     QStringLiteral("<basefont") + htmlAttribute("size", fields.baseFontSize) + u'>', QString(),
                     QStringLiteral("</body>"), QStringLiteral("</html>")})
            .join(kCrLf),
    };
}

QString pageSkeletonText(const PageSkeletonFields &fields)
{
    // The same text as the pieces inserted one after another, joined with nothing between them.
    return pageSkeletonPieces(fields).join(QString());
}

QString beginnerSkeletonText()
{
    // Uses the default PageColors; as in the last skeleton piece, no break follows "</html>".
    return QStringList({
                           QStringLiteral("<html>"),
                           QStringLiteral("<head>"),
                           QStringLiteral("<title>ここにタイトル</title>"),
                           QStringLiteral("</head>"),
                           bodyOpeningTag(PageColors()),
                           QStringLiteral("<!-- ここから下に本文、もしくはタグを挿入 -->"),
                           QString(),
                           QStringLiteral("</body>"),
                           QStringLiteral("</html>"),
                       })
        .join(kCrLf);
}

QString metaText(const MetaFields &fields)
{
    return metaTag(fields.name, fields.content);
}

} // namespace surimaru
