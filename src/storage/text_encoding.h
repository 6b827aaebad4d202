#pragma once

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QString>
#include <optional>

namespace surimaru {

enum class Encoding { Utf8, Utf16LE, Utf16BE, ShiftJis, EucJp, Iso2022Jp };

// CR alone is the line break of old Mac files.
enum class LineEnding { CrLf, Lf, Cr };

// Shift_JIS (as Windows writes it) gives some characters two or three codes:
// symbols of JIS row 2 again in NEC row 13, the IBM extensions (rows FA-FC)
// again in the NEC-selected rows ED-EE, some of NEC row 13 again among the
// IBM extensions. Each has a usual code, the one Windows writes; these are
// the rows a file used instead, so that Save writes such a character with
// the code it was read with.
enum class ShiftJisRow : quint8 {
    NecRow13 = 0x1,        // 87xx: ≒ √ ∵ and the like
    NecSelectedIbm = 0x2,  // EDxx-EExx: 纊 ⅰ ￢ and the like
    Ibm = 0x4,             // FAxx-FCxx: Ⅰ № ∵ ￢ and the like
};
Q_DECLARE_FLAGS(ShiftJisRows, ShiftJisRow)
Q_DECLARE_OPERATORS_FOR_FLAGS(ShiftJisRows)

// How a document's text is laid out as bytes on disk. A document keeps the
// format of the file it was read from so that Save writes the same bytes back.
struct FileFormat {
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    LineEnding lineEnding = LineEnding::CrLf;
    // Whether one line break follows the text. Files written by this program
    // end with one; a file read without one is written back without. An
    // empty text is always written as an empty file.
    bool finalLineBreak = true;
    // Shift_JIS only: the rows the file used for characters with several
    // codes instead of the usual one. Empty: the usual codes.
    ShiftJisRows shiftJisRows;

    bool operator==(const FileFormat &) const = default;
};

QString encodingName(Encoding encoding);
// "CRLF", "LF" or "CR", as the status bar and the save dialog show it.
QString lineEndingName(LineEnding lineEnding);

// A character Save will write with another code than the file held it with.
struct RecodedCharacter {
    char32_t codePoint;
    int line;             // from 1
    QByteArray readCode;  // as the file holds it
    QByteArray savedCode; // as Save writes it
};

struct DecodedDocument {
    QString text;       // "\n" line breaks, without the final one
    FileFormat format;
    // The file mixes kinds of line break; format.lineEnding holds the most
    // frequent one, which Save writes for every line.
    bool mixedLineEndings = false;
    // Characters with several codes that the file holds with more than one
    // of them: Save writes each with the code named here.
    QList<RecodedCharacter> recodedCharacters = {};
};

// "UTF-8 (BOM付き)", "Shift_JIS": the encoding as the user chooses it.
QString encodingLabel(Encoding encoding, bool byteOrderMark);
// "UTF-8 (BOM付き) / CRLF": how the file is written, as the status bar shows it.
QString fileFormatLabel(const FileFormat &format);

// Detects the encoding of a file's bytes and decodes them. Returns nothing
// for bytes that decode cleanly in no known encoding (a picture, say).
std::optional<DecodedDocument> decodeDocument(const QByteArray &bytes);

// Decodes the bytes in the given encoding only (a byte order mark of it is
// taken as such). Nothing when the bytes are not valid in that encoding.
std::optional<DecodedDocument> decodeDocumentAs(const QByteArray &bytes, Encoding encoding);

// A character the target encoding cannot represent, or one that would not
// come back as itself when the file is read again.
struct UnencodableCharacter {
    char32_t codePoint;
    int line;            // from 1
    qsizetype position;  // in the text, in UTF-16 code units
};

struct EncodedDocument {
    QByteArray bytes;
    QList<UnencodableCharacter> unencodable;  // empty when every character fits
};

// Encodes the text ("\n" line breaks) in the given format.
EncodedDocument encodeDocument(const QString &text, const FileFormat &format);

} // namespace surimaru
