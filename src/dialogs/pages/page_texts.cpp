#include "dialogs/pages/page_texts.h"

namespace surimaru {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

QString attribute(const char *name, const QString &value)
{
    return u' ' + QLatin1String(name) + QStringLiteral("=\"") + value + u'"';
}

QString metaTag(const QString &name, const QString &content)
{
    return QStringLiteral("<meta") + attribute("name", name) + attribute("content", content) + u'>';
}

// Lines each followed by a line break.
QString linesWithBreaks(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + kLineBreak;
    return text;
}

} // namespace

QString bodyOpeningTag(const PageColors &colors)
{
    return QStringLiteral("<body") + attribute("bgcolor", colors.background) + attribute("text", colors.text)
           + attribute("link", colors.link) + attribute("alink", colors.activeLink)
           + attribute("vlink", colors.visitedLink) + u'>';
}

QString bodyText(const PageColors &colors)
{
    return bodyOpeningTag(colors) + kLineBreak + kLineBreak + QStringLiteral("</body>");
}

QStringList pageSkeletonPieces(const PageSkeletonFields &fields)
{
    const QString authorLine = fields.withAuthor ? linesWithBreaks({metaTag(QStringLiteral("author"), fields.author)})
                                                 : QString();
    return {
        linesWithBreaks({QStringLiteral("<html>"), QStringLiteral("<head>")}),
        linesWithBreaks({QStringLiteral("<title>") + fields.title + QStringLiteral("</title>"),
                         metaTag(QStringLiteral("editor"), QStringLiteral("Surimaru"))}),
        authorLine,
        linesWithBreaks({QStringLiteral("</head>")}),
        QStringList({bodyOpeningTag(fields.colors),
                     QStringLiteral("<basefont") + attribute("size", fields.baseFontSize) + u'>', QString(),
                     QStringLiteral("</body>"), QStringLiteral("</html>")})
            .join(kLineBreak),
    };
}

QString pageSkeletonText(const PageSkeletonFields &fields)
{
    return pageSkeletonPieces(fields).join(QString());
}

QString beginnerSkeletonText()
{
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
        .join(kLineBreak);
}

QString metaText(const MetaFields &fields)
{
    return metaTag(fields.name, fields.content);
}

} // namespace surimaru
