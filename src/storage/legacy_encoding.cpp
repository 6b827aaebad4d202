#include "storage/legacy_encoding.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cerrno>
#include <iconv.h>

namespace surimaru {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "QString data is handed to iconv as UTF-16LE");

namespace {

const char *iconvName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::ShiftJis: return "CP932";   // what Windows writes as Shift_JIS
    case Encoding::EucJp: return "EUC-JP";
    case Encoding::Iso2022Jp: return "ISO-2022-JP";
    default: return nullptr;
    }
}

constexpr char16_t kEscape = 0x1B;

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
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Full-width characters that Windows code page 932 holds in place of the JIS
// forms that Linux input methods type, and the other way round. Written as
// its twin, such a character reads back as the twin: this is deliberate.
char32_t twinOf(char32_t c)
{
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

// The row of a Shift_JIS code that duplicates one elsewhere, or nothing.
std::optional<ShiftJisRow> rowOf(quint16 code)
{
    const int lead = code >> 8;
    if (lead == 0x87)
        return ShiftJisRow::NecRow13;
    if (lead == 0xED || lead == 0xEE)
        return ShiftJisRow::NecSelectedIbm;
    if (lead >= 0xFA && lead <= 0xFC)
        return ShiftJisRow::Ibm;
    return std::nullopt;
}

bool isShiftJisLeadByte(uchar b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

QByteArray codeBytes(quint16 code)
{
    const char bytes[] = {char(code >> 8), char(code & 0xFF)};
    return QByteArray(bytes, 2);
}

// Every Shift_JIS character that has more than one code, with its codes and
// the usual one (what iconv writes): read from iconv's own tables, once.
class ShiftJisDuplicates {
public:
    static const ShiftJisDuplicates &table()
    {
        static const ShiftJisDuplicates duplicates;
        return duplicates;
    }

    bool mayStartDuplicate(uchar lead) const { return m_leads[lead]; }

    // The character of a code, when that character has other codes too.
    std::optional<char16_t> characterOf(quint16 code) const
    {
        const auto found = m_characters.constFind(code);
        return found == m_characters.cend() ? std::nullopt : std::optional<char16_t>(*found);
    }

    bool isUsual(quint16 code) const { return m_usual.value(m_characters.value(code)) == code; }

    // The code a character is written with in a file that uses `rows`.
    quint16 codeFor(char16_t c, ShiftJisRows rows) const
    {
        const quint16 usual = m_usual.value(c);
        for (const quint16 code : m_codes.value(c)) {
            const auto row = rowOf(code);
            if (code != usual && row && rows.testFlag(*row))
                return code;
        }
        return usual;
    }

    // The characters that `rows` writes otherwise than iconv does.
    QHash<char16_t, QByteArray> unusualCodes(ShiftJisRows rows) const
    {
        QHash<char16_t, QByteArray> codes;
        for (auto c = m_usual.cbegin(); c != m_usual.cend(); ++c)
            if (const quint16 code = codeFor(c.key(), rows); code != c.value())
                codes.insert(c.key(), codeBytes(code));
        return codes;
    }

private:
    ShiftJisDuplicates()
    {
        QHash<char16_t, QList<quint16>> codes;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isShiftJisLeadByte(uchar(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const quint16 code = quint16(lead << 8 | trail);
                const auto text = decodeLegacy(codeBytes(code), Encoding::ShiftJis);
                if (text && text->size() == 1)
                    codes[text->at(0).unicode()].append(code);
            }
        }
        for (auto c = codes.cbegin(); c != codes.cend(); ++c) {
            if (c.value().size() < 2)
                continue;
            const EncodedDocument usual = encodeLegacy(QString(QChar(c.key())), Encoding::ShiftJis);
            if (usual.bytes.size() != 2)
                continue;
            m_usual.insert(c.key(), quint16(uchar(usual.bytes[0]) << 8 | uchar(usual.bytes[1])));
            m_codes.insert(c.key(), c.value());
            for (const quint16 code : c.value()) {
                m_characters.insert(code, c.key());
                m_leads[code >> 8] = true;
            }
        }
    }

    std::array<bool, 256> m_leads{};
    QHash<quint16, char16_t> m_characters;
    QHash<char16_t, QList<quint16>> m_codes;   // rising
    QHash<char16_t, quint16> m_usual;
};

// Counts lines up to increasing positions of a text.
class LineCounter {
public:
    explicit LineCounter(const QString &text) : m_text(text) {}
    int lineAt(qsizetype position)
    {
        m_line += int(std::count(m_text.cbegin() + m_countedTo, m_text.cbegin() + position, u'\n'));
        m_countedTo = position;
        return m_line;
    }

private:
    const QString &m_text;
    int m_line = 1;
    qsizetype m_countedTo = 0;
};

// Whether a character written reads back as itself, or as its twin (which
// iconv writes for some of them itself).
bool readsBackAs(char16_t written, char16_t read)
{
    return read == written || (read == twinOf(written) && read != 0);
}

class LegacyEncoder {
public:
    LegacyEncoder(Encoding encoding, ShiftJisRows rows)
        : m_encoding(encoding)
        , m_converter(iconvName(encoding), "UTF-16LE")
    {
        // (Without rows, no table: it is itself built with this encoder.)
        if (encoding == Encoding::ShiftJis && rows)
            m_unusualCodes = ShiftJisDuplicates::table().unusualCodes(rows);
    }

    EncodedDocument encode(const QString &text)
    {
        EncodedDocument result;
        result.bytes.reserve(text.size() * 2 + 16);
        LineCounter lines(text);
        qsizetype done = 0;
        while (done < text.size()) {
            const qsizetype end = nextWrittenApart(text, done);
            const qsizetype stopped = convert(text, done, end, result.bytes);
            if (stopped >= text.size())
                break;
            if (stopped == end) {
                const auto unusual = m_unusualCodes.constFind(text[end].unicode());
                if (unusual != m_unusualCodes.cend()) {
                    result.bytes += *unusual;
                    done = end + 1;
                    continue;
                }
            }
            // One character that does not fit: its twin, or a report.
            const bool pair = QChar::isHighSurrogate(text[stopped].unicode()) && stopped + 1 < text.size()
                && QChar::isLowSurrogate(text[stopped + 1].unicode());
            const qsizetype width = pair ? 2 : 1;
            const char32_t codePoint = pair ? QChar::surrogateToUcs4(text[stopped], text[stopped + 1])
                                            : text[stopped].unicode();
            const char32_t twin = twinOf(codePoint);
            if (twin && convertOne(twin, result.bytes)) {
                m_substituted.append(stopped);
            } else {
                result.unencodable.append({codePoint, lines.lineAt(stopped), stopped});
                // One '?' a code unit keeps the bytes read back as long as the
                // text, so that positions can be compared.
                result.bytes.append(QByteArray(width, '?'));
                m_substituted.append(stopped);
                if (pair)
                    m_substituted.append(stopped + 1);
            }
            done = stopped + width;
        }
        flush(result.bytes);
        reportWhatDoesNotComeBack(text, result);
        reportEscapesReadAsIso2022Jp(text, result);
        return result;
    }

private:
    // iconv writes ESC and NUL as they are. In ISO-2022-JP an ESC breaks
    // the escape sequences; in any of these encodings a NUL makes the bytes
    // read back as no text at all (see decodeDocument). So these are treated
    // as characters that do not fit. A character the file held with an
    // unusual code is written with that code, not iconv's.
    qsizetype nextWrittenApart(const QString &text, qsizetype from) const
    {
        const bool escapeApart = m_encoding == Encoding::Iso2022Jp;
        for (qsizetype i = from; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c == 0 || (c == kEscape && escapeApart)
                || (!m_unusualCodes.isEmpty() && m_unusualCodes.contains(c)))
                return i;
        }
        return text.size();
    }

    // An ESC in Shift_JIS or EUC-JP is kept, unless the bytes it is part
    // of would be read as ISO-2022-JP: then every ESC is listed.
    void reportEscapesReadAsIso2022Jp(const QString &text, EncodedDocument &result)
    {
        if (m_encoding == Encoding::Iso2022Jp || !isIso2022JpText(result.bytes))
            return;
        LineCounter lines(text);
        for (qsizetype i = text.indexOf(QChar(kEscape)); i >= 0; i = text.indexOf(QChar(kEscape), i + 1))
            result.unencodable.append({kEscape, lines.lineAt(i), i});
        std::stable_sort(result.unencodable.begin(), result.unencodable.end(),
                         [](const auto &a, const auto &b) { return a.position < b.position; });
    }

    // Converts text[from, to); returns where it stopped (`to` when done).
    qsizetype convert(const QString &text, qsizetype from, qsizetype to, QByteArray &out)
    {
        char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.constData() + from));
        size_t inLeft = size_t(to - from) * 2;
        while (inLeft > 0) {
            char buffer[16384];
            char *outPtr = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(m_converter.handle(), &in, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(buffer, outPtr - buffer);
            if (rc == size_t(-1) && error != E2BIG)
                break;
        }
        return (reinterpret_cast<QChar *>(in) - text.constData());
    }

    bool convertOne(char32_t codePoint, QByteArray &out)
    {
        const QString single = QString::fromUcs4(&codePoint, 1);
        QByteArray bytes;
        if (convert(single, 0, single.size(), bytes) < single.size())
            return false;
        out.append(bytes);
        return true;
    }

    // Ends a stateful encoding (ISO-2022-JP) back in ASCII.
    void flush(QByteArray &out)
    {
        char buffer[16];
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        iconv(m_converter.handle(), nullptr, nullptr, &outPtr, &outLeft);
        out.append(buffer, outPtr - buffer);
    }

    // iconv writes some characters as the code of another without counting
    // them as irreversible (¥ as the byte of \, ‾ as that of ~, EM DASH as
    // HORIZONTAL BAR): the bytes are read back and every character that
    // differs is listed, besides the twins and '?' written on purpose.
    void reportWhatDoesNotComeBack(const QString &text, EncodedDocument &result)
    {
        const auto readBack = decodeLegacy(result.bytes, m_encoding);
        if (readBack && *readBack == text)
            return;
        const qsizetype reported = result.unencodable.size();
        LineCounter lines(text);
        const bool aligned = readBack && readBack->size() == text.size();
        auto substituted = m_substituted.cbegin();
        for (qsizetype i = 0; i < text.size(); ++i) {
            while (substituted != m_substituted.cend() && *substituted < i)
                ++substituted;
            if (substituted != m_substituted.cend() && *substituted == i)
                continue;
            const char16_t c = text[i].unicode();
            const bool differs = aligned ? !readsBackAs(c, (*readBack)[i].unicode()) : !comesBackAlone(c);
            if (differs)
                result.unencodable.append({c, lines.lineAt(i), i});
        }
        std::inplace_merge(result.unencodable.begin(), result.unencodable.begin() + reported,
                           result.unencodable.end(),
                           [](const auto &a, const auto &b) { return a.position < b.position; });
    }

    // Whether one character, written alone, reads back as itself: the slow
    // way, for bytes that do not read back as long as the text.
    bool comesBackAlone(char16_t c)
    {
        if (auto known = m_comesBack.constFind(c); known != m_comesBack.cend())
            return *known;
        const QString single(QChar{c});
        Converter converter(iconvName(m_encoding), "UTF-16LE");
        QByteArray bytes(16, Qt::Uninitialized);
        char *in = reinterpret_cast<char *>(const_cast<QChar *>(single.constData()));
        size_t inLeft = 2;
        char *out = bytes.data();
        size_t outLeft = size_t(bytes.size());
        bool back = iconv(converter.handle(), &in, &inLeft, &out, &outLeft) != size_t(-1)
            && iconv(converter.handle(), nullptr, nullptr, &out, &outLeft) != size_t(-1);
        if (back) {
            bytes.truncate(out - bytes.data());
            const auto readBack = decodeLegacy(bytes, m_encoding);
            back = readBack && readBack->size() == 1 && readsBackAs(c, readBack->at(0).unicode());
        }
        m_comesBack.insert(c, back);
        return back;
    }

    Encoding m_encoding;
    Converter m_converter;
    QList<qsizetype> m_substituted;   // positions written as a twin or '?', rising
    QHash<char16_t, bool> m_comesBack;
    QHash<char16_t, QByteArray> m_unusualCodes;   // Shift_JIS codes not iconv's
};

} // namespace

std::optional<QString> decodeLegacy(const QByteArray &bytes, Encoding encoding)
{
    Converter converter("UTF-16LE", iconvName(encoding));
    if (!converter.valid())
        return std::nullopt;
    QString result(bytes.size() + 1, Qt::Uninitialized);  // never more characters than bytes
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *out = reinterpret_cast<char *>(result.data());
    size_t outLeft = size_t(result.size()) * 2;
    if (iconv(converter.handle(), &in, &inLeft, &out, &outLeft) == size_t(-1))
        return std::nullopt;
    if (iconv(converter.handle(), nullptr, nullptr, &out, &outLeft) == size_t(-1))
        return std::nullopt;
    result.truncate((reinterpret_cast<QChar *>(out) - result.constData()));
    return result;
}

bool isIso2022JpText(const QByteArray &bytes)
{
    if (!bytes.contains('\x1B'))
        return false;
    const auto text = decodeLegacy(bytes, Encoding::Iso2022Jp);
    return text && !text->contains(QChar(kEscape));
}

EncodedDocument encodeLegacy(const QString &text, Encoding encoding, ShiftJisRows rows)
{
    return LegacyEncoder(encoding, rows).encode(text);
}

ShiftJisDuplicateUse shiftJisDuplicateUse(const QByteArray &bytes)
{
    const ShiftJisDuplicates &duplicates = ShiftJisDuplicates::table();
    struct Occurrence {
        quint16 code;
        char16_t character;
        int line;
    };
    QList<Occurrence> occurrences;
    ShiftJisDuplicateUse use;
    int line = 1;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const uchar b = uchar(bytes[i]);
        // LF, or CR alone, ends a line; neither is ever a second byte.
        if (b == '\n' || (b == '\r' && (i + 1 == size || bytes[i + 1] != '\n'))) {
            ++line;
            continue;
        }
        if (!isShiftJisLeadByte(b) || i + 1 == size)
            continue;
        const quint16 code = quint16(b << 8 | uchar(bytes[++i]));
        if (!duplicates.mayStartDuplicate(b))
            continue;
        if (const auto character = duplicates.characterOf(code)) {
            occurrences.append({code, *character, line});
            if (const auto row = rowOf(code); row && !duplicates.isUsual(code))
                use.rows |= *row;
        }
    }
    for (const Occurrence &o : std::as_const(occurrences)) {
        const quint16 saved = duplicates.codeFor(o.character, use.rows);
        if (saved != o.code)
            use.recoded.append({o.character, o.line, codeBytes(o.code), codeBytes(saved)});
    }
    return use;
}

} // namespace surimaru
