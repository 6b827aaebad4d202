#pragma once

// The charset a page declares in a <meta> tag: <meta charset="..."> or
// <meta http-equiv="Content-Type" content="text/html; charset=...">.

#include <QByteArray>
#include <QList>
#include <QString>

namespace surimaru {

// The charset the page declares within its first bytes, in lower case, or
// the empty text.
QByteArray declaredCharset(const QByteArray &bytes);

// Where a charset name stands in the text.
struct CharsetSpan {
    qsizetype position;   // in UTF-16 code units
    qsizetype length;
    QString name;         // as written

    bool operator==(const CharsetSpan &) const = default;
};

// Every charset the text's <meta> tags declare that is not `charset`
// (compared without regard to case), in the order they stand.
QList<CharsetSpan> otherDeclaredCharsets(const QString &text, const QString &charset);

// The text with every charset its <meta> tags declare set to `charset`.
QString withDeclaredCharset(const QString &text, const QString &charset);

} // namespace surimaru
