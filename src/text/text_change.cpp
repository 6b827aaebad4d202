/*
 * Finds the one range where two texts differ by trimming what they share at the start and at the
 * end, and moves either edge back by one unit rather than split a surrogate pair.
 */
#include "text/text_change.h"

#include <algorithm>

namespace surimaru {

TextChange differingPart(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    // Never split a surrogate pair.
    if (prefix > 0 && before[prefix - 1].isHighSurrogate())
        --prefix;
    qsizetype suffix = 0;
    // The suffix is capped at shorter minus prefix so that it never overlaps the prefix: "aa" to
    // "aaa" gives prefix 2, suffix 0 and the change {2, 0, 1}.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    if (suffix > 0 && before[before.size() - suffix].isLowSurrogate())
        --suffix;
    return {prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
}

} // namespace surimaru
