/*
 * Splits over-long lines in two passes. The first pass only counts and measures the long lines, so
 * a text without any is returned untouched. The second pass rebuilds the whole text, handing each
 * line to appendBroken, which cuts it into pieces of at most the limit where pieceEnd chooses.
 */
#include "text/long_lines.h"

#include <algorithm>

namespace surimaru {

namespace {

// Where the piece of `line` from `start` on ends: at most `limit` units on,
// after a tag's ">" or a space in its second half when there is one.
qsizetype pieceEnd(QStringView line, qsizetype start, qsizetype limit)
{
    const qsizetype hardEnd = start + limit;
    // With limit 10000 the window is units 5000 to 9999 of the piece, so a ">" at window index
    // 4000 ends the piece 9001 units after its start.
    const QStringView window = line.sliced(start + limit / 2, limit - limit / 2);
    if (const qsizetype tagEnd = window.lastIndexOf(u'>'); tagEnd >= 0)
        return start + limit / 2 + tagEnd + 1;
    // A ">" anywhere in the window wins over white space, even white space that stands later.
    const qsizetype space = std::max(window.lastIndexOf(u' '), window.lastIndexOf(u'\t'));
    if (space >= 0)
        return start + limit / 2 + space + 1;
    // Cutting at hardEnd here would leave a high surrogate at the piece's end and its low half on
    // the next line.
    return line[hardEnd - 1].isHighSurrogate() ? hardEnd - 1 : hardEnd;
}

void appendBroken(QString &out, QStringView line, qsizetype limit)
{
    qsizetype start = 0;
    while (line.size() - start > limit) {
        const qsizetype end = pieceEnd(line, start, limit);
        out += line.sliced(start, end - start);
        out += u'\n';
        start = end;
    }
    out += line.sliced(start);
}

} // namespace

LongLineBreaks breakLongLines(QString &text, qsizetype limit)
{
    LongLineBreaks breaks;
    qsizetype lineStart = 0;
    // Using <= lets a text ending in "\n" still yield its empty last line; lineStart then passes
    // the size and the loop ends.
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        if (lineEnd - lineStart > limit) {
            ++breaks.brokenLines;
            breaks.longestLine = std::max(breaks.longestLine, lineEnd - lineStart);
        }
        lineStart = lineEnd + 1;
    }
    if (breaks.brokenLines == 0)
        return breaks;

    QString broken;
    // Reserves for one added break per limit / 2 units: 1,000,000 units at limit 10000 get 201
    // extra.
    broken.reserve(text.size() + text.size() / (limit / 2) + 1);
    const QStringView whole(text);
    lineStart = 0;
    while (lineStart <= whole.size()) {
        qsizetype lineEnd = whole.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            lineEnd = whole.size();
        appendBroken(broken, whole.sliced(lineStart, lineEnd - lineStart), limit);
        // Only breaks that were in the text are put back; the last line has none.
        if (lineEnd < whole.size())
            broken += u'\n';
        lineStart = lineEnd + 1;
    }
    text = std::move(broken);
    return breaks;
}

} // namespace surimaru
