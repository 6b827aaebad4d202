#pragma once

#include <QString>

namespace surimaru {

// Replaces the occurrences of find in text, in place, and returns how many
// were replaced. The search is exact (case distinguished), runs left to
// right and never overlaps; text brought in by a replacement is not searched
// again, so "a" -> "aa" in "aaa" gives "aaaaaa" and 3. A limit of 0 or less
// means no limit. An empty find replaces nothing and returns 0.
// Runs in time linear in the lengths of the texts.
int strReplace(QString &text, const QString &find, const QString &replacement, qsizetype limit = 0);

} // namespace surimaru
