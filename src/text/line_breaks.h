#pragma once

#include <QString>

namespace surimaru {

// The line break that inserted tags and saved files use.
inline const QString kCrLf = QStringLiteral("\r\n");

// The text with every CRLF pair, and every lone CR, as one "\n": the form
// in which the editor holds line breaks. Done in one pass by hand:
// QString::replace takes over a second for the half million CRLF pairs of a
// 50 MB page; this takes a few tens of milliseconds.
QString toLfLineBreaks(QString text);

} // namespace surimaru
