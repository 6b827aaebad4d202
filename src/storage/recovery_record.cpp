/*
 * Turns a RecoveryRecord into the bytes of a recovery file and back. A file is one header line
 * (magic, version, payload length, hex SHA-256 of the payload) followed by the payload. The
 * payload is a compact JSON line of metadata, a line break, then the body: the document's text or
 * the in-place save's new bytes. Parsing checks the header against the payload before reading the
 * JSON, so a cut-short file and a changed one are told apart.
 */
#include "storage/recovery_record.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <utility>

namespace surimaru {

namespace {

constexpr char kMagic[] = "SURIMARU-RECOVERY";
// parseRecoveryRecord refuses any other number in the header.
constexpr int kVersion = 1;

// The names recovery files give to the values of FileFormat's fields. This is
// the one place to extend when a value is added to one of the enums.
struct FormatNames {
    QList<std::pair<Encoding, QLatin1StringView>> encodings;
    QList<std::pair<LineEnding, QLatin1StringView>> lineEndings;
};

const FormatNames &formatNames()
{
    // Built on first use. nameOf and valueNamed both take the first match, so a value or name
    // listed twice would only ever use its first entry.
    static const FormatNames names{
        {{Encoding::Utf8, QLatin1StringView("UTF-8")},
         {Encoding::Utf16LE, QLatin1StringView("UTF-16LE")},
         {Encoding::Utf16BE, QLatin1StringView("UTF-16BE")},
         {Encoding::ShiftJis, QLatin1StringView("Shift_JIS")},
         {Encoding::EucJp, QLatin1StringView("EUC-JP")},
         {Encoding::Iso2022Jp, QLatin1StringView("ISO-2022-JP")}},
        {{LineEnding::CrLf, QLatin1StringView("CRLF")},
         {LineEnding::Lf, QLatin1StringView("LF")},
         {LineEnding::Cr, QLatin1StringView("CR")}},
    };
    return names;
}

template <typename Value>
QString nameOf(const QList<std::pair<Value, QLatin1StringView>> &table, Value value)
{
    for (const auto &[candidate, name] : table)
        if (candidate == value)
            return name;
    // A value without a name would come back as the default: a save after
    // recovery would write other bytes than the file had.
    Q_ASSERT_X(false, "nameOf", "a FileFormat value has no name in recovery files");
    // In a release build the value is written with an empty name, which valueNamed reads back as
    // the default.
    return {};
}

// An unknown name (written by a later version) keeps the default value: the
// text itself is what matters.
template <typename Value>
Value valueNamed(const QList<std::pair<Value, QLatin1StringView>> &table, const QString &name,
                 Value fallback)
{
    // The name must match exactly, case included: "utf-8" is not "UTF-8".
    for (const auto &[value, candidate] : table)
        if (candidate == name)
            return value;
    return fallback;
}

QJsonObject formatToJson(const FileFormat &format)
{
    // The Shift_JIS rows are kept as the integer of their flags.
    return {{QStringLiteral("encoding"), nameOf(formatNames().encodings, format.encoding)},
            {QStringLiteral("byteOrderMark"), format.byteOrderMark},
            {QStringLiteral("lineEnding"), nameOf(formatNames().lineEndings, format.lineEnding)},
            {QStringLiteral("finalLineBreak"), format.finalLineBreak},
            {QStringLiteral("shiftJisRows"), int(format.shiftJisRows.toInt())}};
}

FileFormat formatFromJson(const QJsonObject &json)
{
    FileFormat format;
    format.encoding = valueNamed(formatNames().encodings, json[QStringLiteral("encoding")].toString(),
                                 format.encoding);
    // toBool with the default keeps the default when the key is missing or not a boolean.
    format.byteOrderMark = json[QStringLiteral("byteOrderMark")].toBool(format.byteOrderMark);
    format.lineEnding = valueNamed(formatNames().lineEndings,
                                   json[QStringLiteral("lineEnding")].toString(), format.lineEnding);
    format.finalLineBreak = json[QStringLiteral("finalLineBreak")].toBool(format.finalLineBreak);
    // Missing (an earlier version) or rows not known here: the usual codes.
    constexpr int kKnownRows = int(ShiftJisRow::NecRow13) | int(ShiftJisRow::NecSelectedIbm) | int(ShiftJisRow::Ibm);
    // Any bit beyond the three known rows is dropped, and a missing key reads as 0, which is no
    // rows.
    format.shiftJisRows = ShiftJisRows::fromInt(json[QStringLiteral("shiftJisRows")].toInt(0) & kKnownRows);
    return format;
}

// The text as UTF-8, readable by any editor, unless it holds a lone
// surrogate that UTF-8 cannot carry: then its UTF-16 code units as they are.
std::pair<QByteArray, QString> encodeText(const QString &text)
{
    if (text.isValidUtf16())
        return {text.toUtf8(), QStringLiteral("UTF-8")};
    // Each code unit becomes two bytes in the machine's own byte order, as decodeText reads them
    // back; a lone surrogate survives that way where UTF-8 would lose it.
    return {QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2),
            QStringLiteral("UTF-16 code units")};
}

QString decodeText(const QByteArray &bytes, const QString &textEncoding)
{
    if (textEncoding == QStringLiteral("UTF-16 code units"))
        return QString(reinterpret_cast<const QChar *>(bytes.constData()), bytes.size() / 2);
    return QString::fromUtf8(bytes);
}

QByteArray checksum(QByteArrayView payload)
{
    // Hex keeps the header ASCII with no spaces, so it splits cleanly into its four fields.
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex();
}

} // namespace

QByteArray serializeRecoveryRecord(const RecoveryRecord &record)
{
    QJsonObject meta = formatToJson(record.format);
    meta[QStringLiteral("kind")] = record.kind == RecoveryRecord::Document ? QStringLiteral("document")
                                                                          : QStringLiteral("inPlaceSave");
    meta[QStringLiteral("caption")] = record.caption;
    meta[QStringLiteral("filePath")] = record.filePath;
    // Stored as UTC with milliseconds; scanRecoveryFolder sorts records by this time.
    meta[QStringLiteral("savedAt")] = record.savedAt.toUTC().toString(Qt::ISODateWithMs);
    QByteArray body;
    if (record.kind == RecoveryRecord::Document) {
        auto [bytes, textEncoding] = encodeText(record.text);
        body = std::move(bytes);
        meta[QStringLiteral("textEncoding")] = textEncoding;
        // Written only when recorded; the parser falls back to an empty DiskSnapshot when the key
        // is missing.
        if (record.fileOnDisk.isRecorded())
            meta[QStringLiteral("fileOnDisk")] = record.fileOnDisk.toJson();
        // Written only when true; the parser reads a missing key as false.
        if (record.longLinesBroken)
            meta[QStringLiteral("longLinesBroken")] = true;
    } else {
        body = record.newBytes;
        meta[QStringLiteral("backup")] = record.backupName;
    }
    // Compact JSON has no raw line break: the first one ends it.
    QByteArray payload = QJsonDocument(meta).toJson(QJsonDocument::Compact);
    // One allocation for the line break and the body together.
    payload.reserve(payload.size() + 1 + body.size());
    payload += '\n';
    payload += body;
    // The length covers the whole payload: a 40-byte JSON line, its line break and a 10-byte body
    // give 51.
    QByteArray header = QByteArray(kMagic) + ' ' + QByteArray::number(kVersion) + ' '
        + QByteArray::number(payload.size()) + ' ' + checksum(payload) + '\n';
    return header + payload;
}

ParsedRecoveryRecord parseRecoveryRecord(const QByteArray &bytes)
{
    const auto damaged = [](const QString &why) { return ParsedRecoveryRecord{std::nullopt, why}; };
    const qsizetype headerEnd = bytes.indexOf('\n');
    // Without a line break, left(-1) gives the whole array; the headerEnd check below rejects that
    // case.
    const QList<QByteArray> header = bytes.left(headerEnd).split(' ');
    if (headerEnd < 0 || header.size() != 4 || header[0] != kMagic)
        return damaged(QStringLiteral("復元用ファイルの形式ではありません。"));
    // A version that is not a number reads as 0 and is refused as well.
    if (header[1].toInt() != kVersion)
        return damaged(QStringLiteral("このバージョンでは読めない形式です。"));
    bool lengthRead = false;
    const qsizetype length = header[2].toLongLong(&lengthRead);
    // Only reached once headerEnd is known to be 0 or more, so the slice starts within or just
    // past the bytes.
    const QByteArrayView payload = QByteArrayView(bytes).sliced(headerEnd + 1);
    // Fewer bytes than the header announced means the write was cut short: a header saying 51 over
    // 30 payload bytes.
    if (!lengthRead || payload.size() < length)
        return damaged(QStringLiteral("書き込みの途中で切れています。"));
    // More bytes than announced, or any changed byte, means damage rather than a cut-short write.
    if (payload.size() > length || checksum(payload) != header[3])
        return damaged(QStringLiteral("内容が壊れています。"));

    const qsizetype metaEnd = payload.indexOf('\n');
    if (metaEnd < 0)
        return damaged(QStringLiteral("内容が壊れています。"));
    QJsonParseError error;
    // Valid JSON that is not an object yields an empty object, so every field below keeps its
    // default.
    const QJsonObject meta = QJsonDocument::fromJson(payload.first(metaEnd).toByteArray(), &error).object();
    if (error.error != QJsonParseError::NoError)
        return damaged(QStringLiteral("内容が壊れています。"));

    RecoveryRecord record;
    // Any kind other than "inPlaceSave", a missing one included, is read as a document.
    record.kind = meta[QStringLiteral("kind")].toString() == QStringLiteral("inPlaceSave")
        ? RecoveryRecord::InPlaceSave
        : RecoveryRecord::Document;
    record.caption = meta[QStringLiteral("caption")].toString();
    record.filePath = meta[QStringLiteral("filePath")].toString();
    record.format = formatFromJson(meta);
    // A missing or unreadable time gives an invalid QDateTime.
    record.savedAt = QDateTime::fromString(meta[QStringLiteral("savedAt")].toString(), Qt::ISODateWithMs);
    // Everything after the JSON line is the body; it may be empty.
    const QByteArray body = payload.sliced(metaEnd + 1).toByteArray();
    if (record.kind == RecoveryRecord::Document) {
        record.text = decodeText(body, meta[QStringLiteral("textEncoding")].toString());
        // Missing (a journal of an earlier version) or unreadable: nothing recorded.
        record.fileOnDisk = DiskSnapshot::fromJson(meta[QStringLiteral("fileOnDisk")].toObject())
                                .value_or(DiskSnapshot());
        record.longLinesBroken = meta[QStringLiteral("longLinesBroken")].toBool(false);
    } else {
        record.newBytes = body;
        record.backupName = meta[QStringLiteral("backup")].toString();
    }
    return {std::move(record), {}};
}

} // namespace surimaru
