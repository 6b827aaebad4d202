#pragma once

#include <QString>

namespace surimaru {

// The line break that inserted tags and saved files use.
inline const QString kCrLf = QStringLiteral("\r\n");

// The text with every CRLF pair, and every lone CR, as one "\n": the form
// in which the editor holds line breaks.
QString toLfLineBreaks(QString text);

} // namespace surimaru
