/*
 * Turns file bytes into editable text and a FileFormat, and back again. decodeBytes tries these in
 * order: a byte order mark, rejection of any NUL byte, ISO-2022-JP when escape bytes appear, then
 * strict UTF-8. Anything else goes to decodeLegacyJapanese, which chooses between Shift_JIS and
 * EUC-JP using strict iconv decodes, the page's meta charset and a uchardet guess. decodeDocument
 * then records the line ending and the final break, and normalises the text to bare LF.
 * encodeDocument reverses this; LegacyEncoder swaps unencodable characters for a twin or '?' and
 * records each one with its line.
 */
#include "files/text_encoding.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <uchardet/uchardet.h>

namespace surimaru {

// The buffers are handed to iconv as raw UTF-16 bytes, and that matches UTF-16LE only on a
// little-endian host.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "QString data is handed to iconv as UTF-16LE");

namespace {

// Only the three legacy encodings have an iconv name; in the callers shown, UTF text is handled by
// Qt and never comes here.
const char *iconvName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::ShiftJis: return "CP932";   // what Windows writes as Shift_JIS
    case Encoding::EucJp: return "EUC-JP";
    case Encoding::Iso2022Jp: return "ISO-2022-JP";
    default: return nullptr;
    }
}

// iconv conversion descriptor that closes itself.
class Converter {
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    // iconv_open signals failure with (iconv_t)-1, so that value must never be closed or used for
    // a conversion.
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Decodes bytes strictly: nothing when any byte sequence is invalid.
std::optional<QString> decodeStrict(const QByteArray &bytes, Encoding encoding)
{
    Converter converter("UTF-16LE", iconvName(encoding));
    if (!converter.valid())
        return std::nullopt;
    // The size is counted in QChars while outLeft counts bytes, two per QChar; for example, 10
    // input bytes give 11 QChars, which is 22 bytes of room.
    QString result(bytes.size() + 1, Qt::Uninitialized);  // never more characters than bytes
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *out = reinterpret_cast<char *>(result.data());
    size_t outLeft = size_t(result.size()) * 2;
    // Any invalid or truncated sequence makes iconv return -1, so the whole decode fails instead
    // of inserting substitutes.
    if (iconv(converter.handle(), &in, &inLeft, &out, &outLeft) == size_t(-1))
        return std::nullopt;
    // A call with no input ends the conversion and writes out anything a stateful decoder still
    // holds.
    if (iconv(converter.handle(), nullptr, nullptr, &out, &outLeft) == size_t(-1))
        return std::nullopt;
    // The distance the output pointer moved, counted in QChars, is the decoded length; for
    // example, 6 bytes written give 3 characters.
    result.truncate((reinterpret_cast<QChar *>(out) - result.constData()));
    return result;
}

std::optional<QString> decodeUtf(const QByteArray &bytes, QStringConverter::Encoding encoding)
{
    // A bad sequence sets hasError, and the text is then rejected rather than kept with
    // replacement characters.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isAscii(const QByteArray &bytes)
{
    // The cast matters: with a signed char, every byte of 0x80 or above would be negative and
    // would pass as ASCII.
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return (unsigned char)c < 0x80; });
}

// Matching is exact and case-sensitive, so both callers lower-case the name first; an unlisted
// name such as iso-8859-1 gives nothing.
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

// The charset is read only when the detector accepted the data, and the detector is freed on both
// paths.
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

// Bytes in a legacy Japanese encoding: Shift_JIS and EUC-JP are told apart by
// which one decodes cleanly, then by the page's own declaration, then by guess.
std::optional<DecodedDocument> decodeLegacyJapanese(const QByteArray &bytes)
{
    // Both strict decodes run over the whole input; when both succeed, the bytes are valid in
    // either encoding.
    const auto shiftJis = decodeStrict(bytes, Encoding::ShiftJis);
    const auto eucJp = decodeStrict(bytes, Encoding::EucJp);
    Encoding chosen;
    if (shiftJis && eucJp) {
        // The declaration counts only when it names one of the two; otherwise uchardet guesses.
        // Any result other than EUC-JP falls back to Shift_JIS, so a page declaring utf-8 with no
        // usable guess ends up as Shift_JIS.
        auto preferred = encodingOfCharset(declaredCharset(bytes));
        if (preferred != Encoding::ShiftJis && preferred != Encoding::EucJp)
            preferred = uchardetGuess(bytes);
        chosen = preferred == Encoding::EucJp ? Encoding::EucJp : Encoding::ShiftJis;
    } else if (shiftJis) {
        chosen = Encoding::ShiftJis;
    } else if (eucJp) {
        chosen = Encoding::EucJp;
    } else {
        // Neither encoding decodes cleanly, so decodeDocument fails as a whole.
        return std::nullopt;
    }
    DecodedDocument document;
    document.text = chosen == Encoding::ShiftJis ? *shiftJis : *eucJp;
    document.format.encoding = chosen;
    return document;
}

std::optional<DecodedDocument> decodeBytes(const QByteArray &bytes)
{
    DecodedDocument document;
    // The BOM is skipped before decoding and recorded in the format; if the rest is invalid,
    // decoding fails without trying any other encoding.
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

    // A NUL byte never occurs in the text encodings below: this is no text file.
    if (bytes.contains('\0'))
        return std::nullopt;

    // The escape-based decode is accepted only when no ESC is left in the text; otherwise the
    // bytes go on to the UTF-8 and legacy checks.
    if (bytes.contains('\x1B')) {
        if (auto text = decodeStrict(bytes, Encoding::Iso2022Jp); text && !text->contains(QChar(0x1B))) {
            document.text = *text;
            document.format.encoding = Encoding::Iso2022Jp;
            return document;
        }
    }
    // For a pure ASCII page that declares shift_jis, the declaration sets the format, so a later
    // save keeps Shift_JIS.
    if (auto text = decodeUtf(bytes, QStringConverter::Utf8)) {
        document.text = *text;
        // Plain ASCII fits any of them: the page's declaration settles it.
        if (isAscii(bytes)) {
            if (auto declared = encodingOfCharset(declaredCharset(bytes)))
                document.format.encoding = *declared;
        }
        return document;
    }
    return decodeLegacyJapanese(bytes);
}

// Full-width characters that Windows code page 932 holds in place of the JIS
// forms that Linux input methods type, and the other way round.
char32_t twinOf(char32_t c)
{
    // Each pair is listed in both directions, so a character maps to its twin and back; 0 means
    // the character has no twin.
    switch (c) {
    case 0x301C: return 0xFF5E;  // 〜 wave dash
    case 0x2212: return 0xFF0D;  // − minus sign
    case 0x2016: return 0x2225;  // ‖ double vertical line
    case 0x00A2: return 0xFFE0;  // ¢
    case 0x00A3: return 0xFFE1;  // £
    case 0x00AC: return 0xFFE2;  // ¬
    case 0xFF5E: return 0x301C;
    case 0xFF0D: return 0x2212;
    case 0x2225: return 0x2016;
    case 0xFFE0: return 0x00A2;
    case 0xFFE1: return 0x00A3;
    case 0xFFE2: return 0x00AC;
    default: return 0;
    }
}

// Converts as much as iconv accepts, and at each rejected character writes its twin or '?'. It
// keeps one converter for the whole text, so ISO-2022-JP shift state carries across the
// substitutions until flush ends it.
class LegacyEncoder {
public:
    LegacyEncoder(const char *charset) : m_converter(charset, "UTF-16LE") {}

    EncodedDocument encode(const QString &text)
    {
        EncodedDocument result;
        result.bytes.reserve(text.size() * 2 + 16);
        qsizetype done = 0;
        int line = 1;
        qsizetype lineCountedTo = 0;
        while (done < text.size()) {
            const qsizetype stopped = convert(text, done, result.bytes);
            if (stopped >= text.size())
                break;
            // One character that does not fit: its twin, or a report.
            const bool pair = QChar::isHighSurrogate(text[stopped].unicode()) && stopped + 1 < text.size()
                && QChar::isLowSurrogate(text[stopped + 1].unicode());
            const qsizetype width = pair ? 2 : 1;
            const char32_t codePoint = pair ? QChar::surrogateToUcs4(text[stopped], text[stopped + 1])
                                            : text[stopped].unicode();
            const char32_t twin = twinOf(codePoint);
            // If there is no twin, or the twin does not fit either, the original code point is
            // reported and a '?' is written in its place.
            if (!twin || !convertOne(twin, result.bytes)) {
                line += int(std::count(text.cbegin() + lineCountedTo, text.cbegin() + stopped, u'\n'));
                lineCountedTo = stopped;
                result.unencodable.append({codePoint, line});
                result.bytes.append('?');
            }
            // A surrogate pair is skipped as one character, while a lone surrogate moves on by a
            // single unit.
            done = stopped + width;
        }
        flush(result.bytes);
        return result;
    }

private:
    // Converts from `from` on; returns where it stopped (text size when done).
    qsizetype convert(const QString &text, qsizetype from, QByteArray &out)
    {
        char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.constData() + from));
        // inLeft counts bytes, two per QChar of the remaining text.
        size_t inLeft = size_t(text.size() - from) * 2;
        while (inLeft > 0) {
            char buffer[16384];
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            // errno is read straight away because the append after it may change it.
            const size_t rc = iconv(m_converter.handle(), &in, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(buffer, outPtr - buffer);
            // E2BIG only means the buffer is full, so it is emptied and the loop goes on. Any
            // other error leaves `in` on the character that does not fit, and a successful call
            // leaves inLeft at 0.
            if (rc == size_t(-1) && error != E2BIG)
                break;
        }
        // The byte pointer is turned back into a QChar index into the text.
        return (reinterpret_cast<QChar *>(in) - text.constData());
    }

    bool convertOne(char32_t codePoint, QByteArray &out)
    {
        const QString single = QString::fromUcs4(&codePoint, 1);
        QByteArray bytes;
        // The same converter is used, so a twin written in ISO-2022-JP shares the surrounding
        // shift state.
        if (convert(single, 0, bytes) < single.size())
            return false;
        out.append(bytes);
        return true;
    }

    // Ends a stateful encoding (ISO-2022-JP) back in ASCII.
    void flush(QByteArray &out)
    {
        // Returning to ASCII needs only a short escape sequence, so a small buffer is enough.
        char buffer[16];
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        iconv(m_converter.handle(), nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
    }

    Converter m_converter;
};

// The bytes with CR LF for every LF, after the given prefix.
QByteArray withCrLf(const QByteArray &bytes, const QByteArray &prefix)
{
    // The line feeds are counted first so the reserve is exact, since each one adds one byte.
    const qsizetype breaks = bytes.count('\n');
    QByteArray out;
    out.reserve(prefix.size() + bytes.size() + breaks);
    out += prefix;
    const char *from = bytes.constData();
    const char *const end = from + bytes.size();
    // memchr jumps from one LF to the next; for example, "a\nb" with an empty prefix becomes
    // "a\r\nb".
    while (const char *lineFeed = static_cast<const char *>(std::memchr(from, '\n', size_t(end - from)))) {
        out.append(from, lineFeed - from);
        out.append("\r\n", 2);
        from = lineFeed + 1;
    }
    out.append(from, end - from);
    return out;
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
    // Any value outside the switch gets an empty name.
    return {};
}

QByteArray declaredCharset(const QByteArray &bytes)
{
    // The pattern matches both <meta charset="utf-8"> and a content attribute such as "text/html;
    // charset=Shift_JIS", capturing only the name.
    static const QRegularExpression charsetPattern(
        QStringLiteral(R"(<meta[^>]*charset\s*=\s*["']?\s*([A-Za-z0-9_.:\-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the first 4096 bytes are searched, read as Latin-1 so that each byte is one character
    // whatever the real encoding; an ASCII declaration survives this unchanged.
    const QString head = QString::fromLatin1(bytes.left(4096));
    const auto match = charsetPattern.match(head);
    // The name is lowered to fit encodingOfCharset; the result is empty when no declaration is
    // found.
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

std::optional<DecodedDocument> decodeDocument(const QByteArray &bytes)
{
    auto document = decodeBytes(bytes);
    if (!document)
        return std::nullopt;
    QString &text = document->text;
    // A single CRLF anywhere makes the file CrLf; with no line break at all, the format's line
    // ending is left unchanged.
    if (text.contains(u"\r\n"))
        document->format.lineEnding = LineEnding::CrLf;
    else if (text.contains(u'\n'))
        document->format.lineEnding = LineEnding::Lf;
    // One final line break belongs to the file, not to the text.
    if (text.endsWith(u"\r\n"))
        text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    else if (!text.isEmpty())
        document->format.finalLineBreak = false;
    // CRLF is replaced before lone CR, because the other order would turn "a\r\nb" into "a\n\nb".
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    return document;
}

EncodedDocument encodeDocument(const QString &text, const FileFormat &format)
{
    EncodedDocument result;
    // In UTF-16 an LF is two bytes, and the byte 0x0A also occurs inside other characters, so the
    // layout has to be done on the text.
    if (format.encoding == Encoding::Utf16LE || format.encoding == Encoding::Utf16BE) {
        // Two bytes a character: the line breaks are laid out as text.
        QString laidOut = text;
        // The final break is added before the CRLF replacement, so it becomes CRLF as well.
        if (format.finalLineBreak)
            laidOut += u'\n';
        if (format.lineEnding == LineEnding::CrLf)
            laidOut.replace(u'\n', QStringLiteral("\r\n"));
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
        result = LegacyEncoder(iconvName(format.encoding)).encode(text);
    // The final LF goes in before the CRLF pass for the same reason; for example, "a" with CrLf
    // becomes "a\r\n".
    if (format.finalLineBreak)
        result.bytes += '\n';
    // Only UTF-8 gets a BOM here; the legacy encodings never get one, even when byteOrderMark is
    // set.
    const QByteArray bom = format.encoding == Encoding::Utf8 && format.byteOrderMark
        ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    // withCrLf writes the BOM as its prefix, so the bytes are copied only once in either branch.
    if (format.lineEnding == LineEnding::CrLf)
        result.bytes = withCrLf(result.bytes, bom);
    else if (!bom.isEmpty())
        result.bytes.prepend(bom);
    return result;
}

} // namespace surimaru
