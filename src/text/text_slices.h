#pragma once

#include <QStringView>

namespace surimaru {

// How many units of `text` from `start` on (and before `end`) make one slice
// of long work: `limit` at the most, and one more when the limit would cut a
// surrogate pair, whose halves alone are no characters.
qsizetype sliceLength(QStringView text, qsizetype start, qsizetype end, qsizetype limit);

} // namespace surimaru
