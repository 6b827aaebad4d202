#pragma once

#include <QString>

namespace surimaru {

// The longest line the editor is given. Qt lays out and shapes a line whole
// at every key typed in it, so a key on a line of a million characters (a
// minified page) takes seconds, and opening it can take many minutes. Lines
// of this length still take a key in well under 50 ms.
constexpr qsizetype kLongLineLimit = 10000;

// What breakLongLines did.
struct LongLineBreaks {
    qsizetype brokenLines = 0;    // lines that were longer than the limit
    qsizetype longestLine = 0;    // the length of the longest of them
    bool operator==(const LongLineBreaks &) const = default;
};

// Breaks every line of `text` ("\n" line breaks) longer than `limit` into
// lines of at most `limit` characters: after the last ">" of a piece when one
// stands in its second half, else after its last space or tab there, else at
// the limit (one unit less rather than between the halves of a surrogate
// pair). Nothing else changes; a text without long lines is not copied.
LongLineBreaks breakLongLines(QString &text, qsizetype limit = kLongLineLimit);

} // namespace surimaru
