#include "storage/text_encoding.h"

#include "storage/charset_declaration.h"
#include "storage/legacy_encoding.h"
#include "text/line_breaks.h"

#include <QStringDecoder>
#include <cstring>
#include <uchardet/uchardet.h>
#include <utility>

namespace surimaru {

namespace {

std::optional<QString> decodeUtf(const QByteArray &bytes, QStringConverter::Encoding encoding)
{
    // Two bytes a character: an odd byte at the end would be lost.
    const bool utf16 = encoding == QStringConverter::Utf16LE || encoding == QStringConverter::Utf16BE;
    if (utf16 && bytes.size() % 2 != 0)
        return std::nullopt;
    // A second byte order mark after the first is a character of the text:
    // ConvertInitialBom keeps it.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return (unsigned char)c < 0x80; });
}

std::optional<Encoding> encodingOfCharset(const QByteArray &charset)
{
    static const QList<std::pair<QByteArray, Encoding>> names = {
        {"utf-8", Encoding::Utf8},         {"utf8", Encoding::Utf8},
        {"shift_jis", Encoding::ShiftJis}, {"shift-jis", Encoding::ShiftJis},
        {"sjis", Encoding::ShiftJis},      {"x-sjis", Encoding::ShiftJis},
        {"windows-31j", Encoding::ShiftJis}, {"cp932", Encoding::ShiftJis},
        {"ms932", Encoding::ShiftJis},     {"euc-jp", Encoding::EucJp},
        {"x-euc-jp", Encoding::EucJp},     {"iso-2022-jp", Encoding::Iso2022Jp},
    };
    for (const auto &[name, encoding] : names)
        if (charset == name)
            return encoding;
    return std::nullopt;
}

std::optional<Encoding> uchardetGuess(const QByteArray &bytes)
{
    uchardet_t detector = uchardet_new();
    std::optional<Encoding> guess;
    if (uchardet_handle_data(detector, bytes.constData(), size_t(bytes.size())) == 0) {
        uchardet_data_end(detector);
        guess = encodingOfCharset(QByteArray(uchardet_get_charset(detector)).toLower());
    }
    uchardet_delete(detector);
    return guess;
}

// Keeps the codes a Shift_JIS file used for characters that have several.
void noteShiftJisDuplicateCodes(const QByteArray &bytes, DecodedDocument &document)
{
    if (document.format.encoding != Encoding::ShiftJis)
        return;
    ShiftJisDuplicateUse use = shiftJisDuplicateUse(bytes);
    document.format.shiftJisRows = use.rows;
    document.recodedCharacters = std::move(use.recoded);
}

// Bytes in a legacy Japanese encoding: Shift_JIS and EUC-JP are told apart by
// which one decodes cleanly, then by the page's own declaration, then by guess.
std::optional<DecodedDocument> decodeLegacyJapanese(const QByteArray &bytes)
{
    const auto shiftJis = decodeLegacy(bytes, Encoding::ShiftJis);
    const auto eucJp = decodeLegacy(bytes, Encoding::EucJp);
    Encoding chosen;
    if (shiftJis && eucJp) {
        auto preferred = encodingOfCharset(declaredCharset(bytes));
        if (preferred != Encoding::ShiftJis && preferred != Encoding::EucJp)
            preferred = uchardetGuess(bytes);
        chosen = preferred == Encoding::EucJp ? Encoding::EucJp : Encoding::ShiftJis;
    } else if (shiftJis) {
        chosen = Encoding::ShiftJis;
    } else if (eucJp) {
        chosen = Encoding::EucJp;
    } else {
        return std::nullopt;
    }
    DecodedDocument document;
    document.text = chosen == Encoding::ShiftJis ? *shiftJis : *eucJp;
    document.format.encoding = chosen;
    noteShiftJisDuplicateCodes(bytes, document);
    return document;
}

std::optional<DecodedDocument> decodeBytes(const QByteArray &bytes)
{
    DecodedDocument document;
    auto withBom = [&](QStringConverter::Encoding qtEncoding, Encoding encoding, int bomSize)
        -> std::optional<DecodedDocument> {
        auto text = decodeUtf(bytes.mid(bomSize), qtEncoding);
        if (!text)
            return std::nullopt;
        document.text = *text;
        document.format.encoding = encoding;
        document.format.byteOrderMark = true;
        return document;
    };
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return withBom(QStringConverter::Utf8, Encoding::Utf8, 3);
    if (bytes.startsWith("\xFF\xFE"))
        return withBom(QStringConverter::Utf16LE, Encoding::Utf16LE, 2);
    if (bytes.startsWith("\xFE\xFF"))
        return withBom(QStringConverter::Utf16BE, Encoding::Utf16BE, 2);

    // A NUL is text in UTF-8 (one typed in a UTF-16 file, say), whose strict
    // rules a binary file hardly ever meets. The Japanese encodings below
    // take almost any bytes, a picture's too: there a NUL means no text.
    const bool hasNul = bytes.contains('\0');
    if (!hasNul && isIso2022JpText(bytes)) {
        document.text = *decodeLegacy(bytes, Encoding::Iso2022Jp);
        document.format.encoding = Encoding::Iso2022Jp;
        return document;
    }
    if (auto text = decodeUtf(bytes, QStringConverter::Utf8)) {
        document.text = *text;
        // Plain ASCII fits any of them: the page's declaration settles it,
        // unless the declared encoding could not write these bytes back.
        if (isAscii(bytes)) {
            const auto declared = encodingOfCharset(declaredCharset(bytes));
            const bool writable = !hasNul && !(declared == Encoding::Iso2022Jp && bytes.contains('\x1B'));
            if (declared && writable)
                document.format.encoding = *declared;
        }
        return document;
    }
    if (hasNul)
        return std::nullopt;
    return decodeLegacyJapanese(bytes);
}

// The bytes with CR LF for every LF, after the given prefix.
QByteArray withCrLf(const QByteArray &bytes, const QByteArray &prefix)
{
    const qsizetype breaks = bytes.count('\n');
    QByteArray out;
    out.reserve(prefix.size() + bytes.size() + breaks);
    out += prefix;
    const char *from = bytes.constData();
    const char *const end = from + bytes.size();
    while (const char *lineFeed = static_cast<const char *>(std::memchr(from, '\n', size_t(end - from)))) {
        out.append(from, lineFeed - from);
        out.append("\r\n", 2);
        from = lineFeed + 1;
    }
    out.append(from, end - from);
    return out;
}

struct LineBreakCounts {
    qsizetype crLf = 0;
    qsizetype lf = 0;
    qsizetype cr = 0;

    int kinds() const { return int(crLf > 0) + int(lf > 0) + int(cr > 0); }
    // The kind most lines end with; CR LF without any line break, and on a tie
    // the first of CR LF, LF, CR.
    LineEnding mostFrequent() const
    {
        if (crLf >= lf && crLf >= cr)
            return LineEnding::CrLf;
        return lf >= cr ? LineEnding::Lf : LineEnding::Cr;
    }
};

LineBreakCounts countLineBreaks(const QString &text)
{
    LineBreakCounts counts;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\n') {
            ++counts.lf;
        } else if (c == u'\r') {
            if (i + 1 < size && text[i + 1] == u'\n') {
                ++counts.crLf;
                ++i;
            } else {
                ++counts.cr;
            }
        }
    }
    return counts;
}

// An empty text has no line to end: it is written as an empty file.
bool endsWithLineBreak(const QString &text, const FileFormat &format)
{
    return format.finalLineBreak && !text.isEmpty();
}

// Takes the line breaks of freshly decoded text: notes their kind, keeps
// the final one as part of the format, and leaves "\n" in the text.
void splitOffLineBreaks(DecodedDocument &document)
{
    QString &text = document.text;
    const LineBreakCounts counts = countLineBreaks(text);
    document.format.lineEnding = counts.mostFrequent();
    document.mixedLineEndings = counts.kinds() > 1;
    // One final line break belongs to the file, not to the text. A file
    // without one is written back without. A file that is nothing but one
    // line break keeps it as text, since an empty text is an empty file.
    const qsizetype finalBreak = text.endsWith(u"\r\n") ? 2
        : (text.endsWith(u'\n') || text.endsWith(u'\r')) ? 1 : 0;
    if (finalBreak > 0 && text.size() > finalBreak)
        text.chop(finalBreak);
    else if (!text.isEmpty())
        document.format.finalLineBreak = false;
    if (counts.crLf + counts.cr > 0)
        text = toLfLineBreaks(std::move(text));
}

} // namespace

QString encodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return QStringLiteral("UTF-8");
    case Encoding::Utf16LE: return QStringLiteral("UTF-16LE");
    case Encoding::Utf16BE: return QStringLiteral("UTF-16BE");
    case Encoding::ShiftJis: return QStringLiteral("Shift_JIS");
    case Encoding::EucJp: return QStringLiteral("EUC-JP");
    case Encoding::Iso2022Jp: return QStringLiteral("ISO-2022-JP");
    }
    return {};
}

QString lineEndingName(LineEnding lineEnding)
{
    switch (lineEnding) {
    case LineEnding::CrLf: return QStringLiteral("CRLF");
    case LineEnding::Lf: return QStringLiteral("LF");
    case LineEnding::Cr: return QStringLiteral("CR");
    }
    return {};
}

QString encodingLabel(Encoding encoding, bool byteOrderMark)
{
    return byteOrderMark ? encodingName(encoding) + QStringLiteral(" (BOM付き)") : encodingName(encoding);
}

QString fileFormatLabel(const FileFormat &format)
{
    return encodingLabel(format.encoding, format.byteOrderMark) + QStringLiteral(" / ")
           + lineEndingName(format.lineEnding);
}

std::optional<DecodedDocument> decodeDocument(const QByteArray &bytes)
{
    auto document = decodeBytes(bytes);
    if (!document)
        return std::nullopt;
    splitOffLineBreaks(*document);
    return document;
}

std::optional<DecodedDocument> decodeDocumentAs(const QByteArray &bytes, Encoding encoding)
{
    DecodedDocument document;
    document.format.encoding = encoding;
    std::optional<QString> text;
    auto decodeUnicode = [&](QStringConverter::Encoding qtEncoding, const char *bom) {
        const qsizetype bomSize = qsizetype(std::strlen(bom));
        document.format.byteOrderMark = bytes.startsWith(bom);
        text = decodeUtf(bytes.mid(document.format.byteOrderMark ? bomSize : 0), qtEncoding);
    };
    switch (encoding) {
    case Encoding::Utf8: decodeUnicode(QStringConverter::Utf8, "\xEF\xBB\xBF"); break;
    case Encoding::Utf16LE: decodeUnicode(QStringConverter::Utf16LE, "\xFF\xFE"); break;
    case Encoding::Utf16BE: decodeUnicode(QStringConverter::Utf16BE, "\xFE\xFF"); break;
    case Encoding::ShiftJis:
    case Encoding::EucJp:
    case Encoding::Iso2022Jp:
        // An escape left in the text is a sequence the decoder did not take.
        text = decodeLegacy(bytes, encoding);
        if (text && encoding == Encoding::Iso2022Jp && text->contains(QChar(0x1B)))
            text.reset();
        break;
    }
    if (!text)
        return std::nullopt;
    document.text = *text;
    noteShiftJisDuplicateCodes(bytes, document);
    splitOffLineBreaks(document);
    return document;
}

EncodedDocument encodeDocument(const QString &text, const FileFormat &format)
{
    EncodedDocument result;
    if (format.encoding == Encoding::Utf16LE || format.encoding == Encoding::Utf16BE) {
        // Two bytes a character: the line breaks are laid out as text.
        QString laidOut = text;
        if (endsWithLineBreak(text, format))
            laidOut += u'\n';
        if (format.lineEnding == LineEnding::CrLf)
            laidOut.replace(u'\n', QStringLiteral("\r\n"));
        else if (format.lineEnding == LineEnding::Cr)
            laidOut.replace(u'\n', u'\r');
        QStringEncoder encoder(format.encoding == Encoding::Utf16LE ? QStringConverter::Utf16LE
                                                                    : QStringConverter::Utf16BE);
        result.bytes = encoder.encode(laidOut);
        if (format.byteOrderMark)
            result.bytes.prepend(format.encoding == Encoding::Utf16LE ? "\xFF\xFE" : "\xFE\xFF");
        return result;
    }

    // In UTF-8 and the Japanese encodings a line break is the single byte LF,
    // which never occurs inside another character: encode the text as it is
    // and lay out the line breaks on the bytes, in one pass each.
    if (format.encoding == Encoding::Utf8)
        result.bytes = text.toUtf8();
    else
        result = encodeLegacy(text, format.encoding, format.shiftJisRows);
    if (endsWithLineBreak(text, format))
        result.bytes += '\n';
    const QByteArray bom = format.encoding == Encoding::Utf8 && format.byteOrderMark
        ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    if (format.lineEnding == LineEnding::CrLf) {
        result.bytes = withCrLf(result.bytes, bom);
        return result;
    }
    if (format.lineEnding == LineEnding::Cr)
        result.bytes.replace('\n', '\r');
    if (!bom.isEmpty())
        result.bytes.prepend(bom);
    return result;
}

} // namespace surimaru
