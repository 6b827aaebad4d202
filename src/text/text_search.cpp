/*
 * Searches and compares texts, with or without regard to letter case, after checking that the
 * start position lies in the text.
 */
#include "text/text_search.h"

namespace surimaru {

qsizetype findText(const QString &text, const QString &search, qsizetype from, Qt::CaseSensitivity mode)
{
    // This check comes first, so an empty text never gives a match.
    if (from < 0 || from >= text.size())
        return -1;
    if (search.isEmpty())
        return from;
    return text.indexOf(search, from, mode);
}

bool textsMatch(const QString &a, const QString &b, Qt::CaseSensitivity mode)
{
    return QString::compare(a, b, mode) == 0;
}

} // namespace surimaru
