#pragma once

#include <QString>
#include <QStringList>

namespace surimaru {

// The five colors of a page, as typed into the color boxes: background
// (bgcolor), text, link, active link (alink) and visited link (vlink).
struct PageColors {
    QString background = QStringLiteral("white");
    QString text = QStringLiteral("black");
    QString link = QStringLiteral("blue");
    QString activeLink = QStringLiteral("pink");
    QString visitedLink = QStringLiteral("red");
};

// The fields of the page skeleton dialog Form16.
struct PageSkeletonFields {
    QString title;
    PageColors colors;
    QString baseFontSize;
    bool withAuthor = true;
    QString author;
};

// The fields of the meta dialog Form3.
struct MetaFields {
    QString name;
    QString content;
};

// "<body bgcolor="..." text="..." link="..." alink="..." vlink="...">".
QString bodyOpeningTag(const PageColors &colors);

// The body element of Form9: its opening tag, an empty line, "</body>".
QString bodyText(const PageColors &colors);

// The page skeleton of Form16 in the five pieces it is written in: the
// html and head openings; title and editor meta; the author meta or nothing;
// the end of head; body, basefont and the closing tags. The pieces joined
// are the whole text, which ends with "</html>" and no line break.
QStringList pageSkeletonPieces(const PageSkeletonFields &fields);
QString pageSkeletonText(const PageSkeletonFields &fields);

// The fixed skeleton of TagBegginerHTML.
QString beginnerSkeletonText();

// "<meta name="..." content="...">", on one line.
QString metaText(const MetaFields &fields);

} // namespace surimaru
