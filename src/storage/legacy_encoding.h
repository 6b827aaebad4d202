#pragma once

// The Japanese encodings that predate Unicode (Shift_JIS, EUC-JP,
// ISO-2022-JP), converted through iconv. Used by text_encoding.cpp.

#include "storage/text_encoding.h"

#include <QString>
#include <optional>

namespace surimaru {

// Decodes bytes strictly: nothing when any byte sequence is invalid.
std::optional<QString> decodeLegacy(const QByteArray &bytes, Encoding encoding);

// Encodes the text ("\n" line breaks, laid out by the caller). Every
// character that the encoding cannot hold, or that would read back as
// another character, is listed; it is written as '?'.
EncodedDocument encodeLegacy(const QString &text, Encoding encoding);

} // namespace surimaru
