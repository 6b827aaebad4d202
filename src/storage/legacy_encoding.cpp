#include "storage/legacy_encoding.h"

#include <QHash>
#include <algorithm>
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
    explicit LegacyEncoder(Encoding encoding)
        : m_encoding(encoding)
        , m_converter(iconvName(encoding), "UTF-16LE")
    {
    }

    EncodedDocument encode(const QString &text)
    {
        EncodedDocument result;
        result.bytes.reserve(text.size() * 2 + 16);
        LineCounter lines(text);
        qsizetype done = 0;
        while (done < text.size()) {
            // iconv writes ESC as it is; in ISO-2022-JP that breaks the escape
            // sequences, and in the others it can make the file read back as
            // ISO-2022-JP. So ESC is treated as a character that does not fit.
            qsizetype end = text.indexOf(QChar(kEscape), done);
            if (end < 0)
                end = text.size();
            const qsizetype stopped = convert(text, done, end, result.bytes);
            if (stopped >= text.size())
                break;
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
        return result;
    }

private:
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

EncodedDocument encodeLegacy(const QString &text, Encoding encoding)
{
    return LegacyEncoder(encoding).encode(text);
}

} // namespace surimaru
