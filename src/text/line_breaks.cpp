/*
 * Rewrites CR and CRLF breaks as LF inside the string's own buffer, with a write index trailing
 * the read index.
 */
#include "text/line_breaks.h"

namespace surimaru {

QString toLfLineBreaks(QString text)
{
    const qsizetype firstCr = text.indexOf(u'\r');
    if (firstCr < 0)
        return text;
    QChar *data = text.data();
    const qsizetype size = text.size();
    qsizetype to = firstCr;
    for (qsizetype from = firstCr; from < size; ++from) {
        if (data[from] == u'\r') {
            data[to++] = u'\n';
            // A following LF is skipped, so "a\r\nb" (4 units) becomes "a\nb" (3 units).
            if (from + 1 < size && data[from + 1] == u'\n')
                ++from;
        } else {
            data[to++] = data[from];
        }
    }
    text.truncate(to);
    return text;
}

} // namespace surimaru
