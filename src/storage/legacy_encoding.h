#pragma once

// The Japanese encodings that predate Unicode (Shift_JIS, EUC-JP,
// ISO-2022-JP), converted through iconv. Used by text_encoding.cpp.

#include "storage/text_encoding.h"

#include <QString>
#include <optional>

namespace surimaru {

// Decodes bytes strictly: nothing when any byte sequence is invalid.
std::optional<QString> decodeLegacy(const QByteArray &bytes, Encoding encoding);

// Whether the bytes hold ISO-2022-JP escape sequences and nothing that is
// not ISO-2022-JP: glibc keeps an ESC that starts no valid sequence as a
// character, so a stray ESC does not count.
bool isIso2022JpText(const QByteArray &bytes);

// Encodes the text ("\n" line breaks, laid out by the caller). Every
// character that the encoding cannot hold, or that would read back as
// another character, is listed; it is written as '?'. In Shift_JIS a
// character with several codes is written with the one in `rows`, if any.
EncodedDocument encodeLegacy(const QString &text, Encoding encoding, ShiftJisRows rows = {});

// How Shift_JIS bytes write the characters that have several codes.
struct ShiftJisDuplicateUse {
    ShiftJisRows rows;                   // used instead of the usual codes
    QList<RecodedCharacter> recoded;     // held otherwise than `rows` writes them
};
ShiftJisDuplicateUse shiftJisDuplicateUse(const QByteArray &bytes);

} // namespace surimaru
