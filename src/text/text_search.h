#pragma once

#include <QString>

namespace surimaru {

// Where the first occurrence of search begins at or after from (0-based),
// or -1. An empty search is found at from itself while from lies inside a
// non-empty text.
qsizetype findText(const QString &text, const QString &search, qsizetype from, Qt::CaseSensitivity mode);

// Whether two texts are equal in the given mode.
bool textsMatch(const QString &a, const QString &b, Qt::CaseSensitivity mode);

} // namespace surimaru
