#pragma once

#include <QString>

namespace surimaru {

// The part of a text that an edit changes: from start, removed characters
// of the old text give way to inserted characters of the new one.
struct TextChange {
    qsizetype start;
    qsizetype removed;
    qsizetype inserted;
    bool operator==(const TextChange &) const = default;
};

// The smallest change that turns before into after, by what the two share
// at their start and their end.
TextChange differingPart(const QString &before, const QString &after);

} // namespace surimaru
