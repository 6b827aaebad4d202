#include "text/line_breaks.h"

namespace surimaru {

QString toLfLineBreaks(QString text)
{
    if (text.contains(u'\r')) {
        text.replace(kCrLf, QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    return text;
}

} // namespace surimaru
