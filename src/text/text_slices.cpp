/*
 * Sizes slices of long work, adding one unit when a slice would end on a high surrogate.
 */
#include "text/text_slices.h"

#include <algorithm>

namespace surimaru {

qsizetype sliceLength(QStringView text, qsizetype start, qsizetype end, qsizetype limit)
{
    qsizetype length = std::min(limit, end - start);
    if (start + length < end && text[start + length - 1].isHighSurrogate())
        ++length;
    return length;
}

} // namespace surimaru
