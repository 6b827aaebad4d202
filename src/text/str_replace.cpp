#include "text/str_replace.h"

#include <QStringMatcher>

namespace surimaru {

int strReplace(QString &text, const QString &find, const QString &replacement, qsizetype limit)
{
    if (find.isEmpty())
        return 0;
    const QStringMatcher matcher(find, Qt::CaseSensitive);
    qsizetype position = matcher.indexIn(text, 0);
    if (position < 0)
        return 0;

    // Build the result in one pass instead of splicing text after text,
    // which would copy the tail once per occurrence.
    QString result;
    result.reserve(text.size());
    qsizetype copiedUpTo = 0;
    int count = 0;
    while (position >= 0 && (limit <= 0 || count < limit)) {
        result.append(QStringView(text).mid(copiedUpTo, position - copiedUpTo));
        result.append(replacement);
        copiedUpTo = position + find.size();
        ++count;
        position = matcher.indexIn(text, copiedUpTo);
    }
    result.append(QStringView(text).mid(copiedUpTo));
    text = std::move(result);
    return count;
}

} // namespace surimaru
