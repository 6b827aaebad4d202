#include "printing/print_text_layer.h"

#include "printing/print_radical_table.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <optional>

// The maps and the PDF are read here by hand: Qt offers no PDF writer that
// can be told which character a glyph stands for, and no PDF editing. Only
// what Qt itself writes is understood; anything else is left untouched.

namespace surimaru {

namespace {

// Character codes of the embedded font (its glyphs) and the text each stands for.
using ToUnicodeEntries = std::map<uint, QString>;

class MapReader {
public:
    explicit MapReader(const QByteArray &text)
        : m_text(text)
    {
    }

    void skipSpace()
    {
        while (m_pos < m_text.size() && QChar::isSpace(uchar(m_text[m_pos])))
            ++m_pos;
    }

    bool take(char c)
    {
        skipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    // A hex string such as <5C71>, as its bytes.
    std::optional<QByteArray> hexString()
    {
        if (!take('<'))
            return std::nullopt;
        const qsizetype end = m_text.indexOf('>', m_pos);
        if (end < 0)
            return std::nullopt;
        const QByteArray hex = m_text.mid(m_pos, end - m_pos);
        m_pos = end + 1;
        if (hex.isEmpty() || hex.size() % 2 != 0)
            return std::nullopt;
        return QByteArray::fromHex(hex);
    }

    bool atWord(QByteArrayView word)
    {
        skipSpace();
        return QByteArrayView(m_text).sliced(m_pos).startsWith(word);
    }

    void skipWord(QByteArrayView word) { m_pos += word.size(); }

private:
    const QByteArray &m_text;
    qsizetype m_pos = 0;
};

uint codeOf(const QByteArray &bytes)
{
    uint code = 0;
    for (char byte : bytes)
        code = code << 8 | uchar(byte);
    return code;
}

// UTF-16 big-endian bytes as text.
QString textOf(const QByteArray &bytes)
{
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t(uchar(bytes[i]) << 8 | uchar(bytes[i + 1])));
    return text;
}

QByteArray utf16Hex(const QString &text)
{
    QByteArray bytes;
    for (QChar unit : text) {
        bytes += char(unit.unicode() >> 8);
        bytes += char(unit.unicode() & 0xff);
    }
    return bytes.toHex().toUpper();
}

// One "beginbfrange" block's entries: <first> <last> <text>, where the last
// unit of the text counts up with the code, or <first> <last> [<text> ...].
bool readRanges(MapReader &reader, ToUnicodeEntries &entries)
{
    while (!reader.atWord("endbfrange")) {
        const auto first = reader.hexString();
        const auto last = reader.hexString();
        if (!first || !last || codeOf(*last) < codeOf(*first))
            return false;
        if (reader.take('[')) {
            for (uint code = codeOf(*first); code <= codeOf(*last); ++code) {
                const auto text = reader.hexString();
                if (!text)
                    return false;
                entries[code] = textOf(*text);
            }
            if (!reader.take(']'))
                return false;
        } else {
            const auto text = reader.hexString();
            if (!text || text->size() < 2)
                return false;
            QString start = textOf(*text);
            for (uint code = codeOf(*first); code <= codeOf(*last); ++code) {
                entries[code] = start;
                start.back() = QChar(char16_t(start.back().unicode() + 1));
            }
        }
    }
    reader.skipWord("endbfrange");
    return true;
}

// One "beginbfchar" block's entries: <code> <text>.
bool readChars(MapReader &reader, ToUnicodeEntries &entries)
{
    while (!reader.atWord("endbfchar")) {
        const auto code = reader.hexString();
        const auto text = reader.hexString();
        if (!code || !text)
            return false;
        entries[codeOf(*code)] = textOf(*text);
    }
    reader.skipWord("endbfchar");
    return true;
}

std::optional<ToUnicodeEntries> readEntries(const QByteArray &mappings)
{
    ToUnicodeEntries entries;
    for (qsizetype at = 0;;) {
        const qsizetype ranges = mappings.indexOf("beginbfrange", at);
        const qsizetype chars = mappings.indexOf("beginbfchar", at);
        if (ranges < 0 && chars < 0)
            return entries;
        const bool isRange = ranges >= 0 && (chars < 0 || ranges < chars);
        const qsizetype begin = isRange ? ranges : chars;
        const QByteArray keyword = isRange ? "beginbfrange" : "beginbfchar";
        const QByteArray endKeyword = isRange ? "endbfrange" : "endbfchar";
        const qsizetype end = mappings.indexOf(endKeyword, begin);
        if (end < 0)
            return std::nullopt;
        const QByteArray block = mappings.mid(begin + keyword.size(), end + endKeyword.size() - begin - keyword.size());
        MapReader reader(block);
        if (!(isRange ? readRanges(reader, entries) : readChars(reader, entries)))
            return std::nullopt;
        at = end + endKeyword.size();
    }
}

// The text a glyph stood for in the print: a radical whose ideograph was
// printed is that ideograph. (Only where both were printed is the radical
// then read wrong; radicals alone are rare outside dictionaries.)
bool restoreIdeograph(QString &text, const QSet<char32_t> &printed)
{
    const QList<uint> codePoints = text.toUcs4();
    if (codePoints.size() != 1)
        return false;
    const char32_t ideograph = equivalentIdeograph(codePoints.first());
    if (!ideograph || !printed.contains(ideograph))
        return false;
    text = QString::fromUcs4(&ideograph, 1);
    return true;
}

// The entries written back as "beginbfchar" blocks of at most 100 entries,
// the most a block may hold.
QByteArray charBlocks(const ToUnicodeEntries &entries)
{
    QByteArray blocks;
    auto entry = entries.begin();
    while (entry != entries.end()) {
        QByteArray lines;
        int count = 0;
        for (; entry != entries.end() && count < 100; ++entry, ++count)
            lines += '<' + QByteArray::number(entry->first, 16).toUpper().rightJustified(4, '0') + "> <"
                     + utf16Hex(entry->second) + ">\n";
        blocks += QByteArray::number(count) + " beginbfchar\n" + lines + "endbfchar\n";
    }
    return blocks;
}

// Where the line that holds position at begins.
qsizetype lineStart(const QByteArray &text, qsizetype at)
{
    return text.lastIndexOf('\n', at) + 1;
}

struct Replacement {
    qsizetype from;
    qsizetype to;
    QByteArray text;
};

// The stream object number at offset, if it is "N 0 obj << /Length L >> stream",
// replaced with its ToUnicode map restored.
std::optional<Replacement> restoredMapObject(const QByteArray &pdf, int number, qsizetype offset,
                                             const QSet<char32_t> &printed)
{
    const QByteArray head = QByteArray::number(number) + " 0 obj\n<< /Length ";
    if (offset < 0 || !QByteArrayView(pdf).sliced(offset).startsWith(head))
        return std::nullopt;
    const qsizetype lengthAt = offset + head.size();
    const QByteArray streamStart = " >>\nstream\n";
    const qsizetype lengthEnd = pdf.indexOf(streamStart, lengthAt);
    bool ok = false;
    const qsizetype length = pdf.mid(lengthAt, lengthEnd - lengthAt).toLongLong(&ok);
    const qsizetype bodyAt = lengthEnd + streamStart.size();
    if (lengthEnd < 0 || !ok || bodyAt + length > pdf.size())
        return std::nullopt;
    const QByteArray map = restoredToUnicodeMap(pdf.mid(bodyAt, length), printed);
    if (map.isEmpty())
        return std::nullopt;
    return Replacement{offset, bodyAt + length, head + QByteArray::number(map.size()) + streamStart + map};
}

// The cross-reference table: where each object starts.
struct CrossReference {
    qsizetype tableAt = -1;      // "xref"
    qsizetype entriesAt = -1;    // the first of its 20-byte entries
    QList<qsizetype> offsets;    // -1 for free entries
};

std::optional<CrossReference> readCrossReference(const QByteArray &pdf)
{
    const QByteArray keyword = "startxref\n";
    const qsizetype startAt = pdf.lastIndexOf(keyword);
    if (startAt < 0)
        return std::nullopt;
    CrossReference table;
    bool ok = false;
    table.tableAt = pdf.mid(startAt + keyword.size()).split('\n').value(0).toLongLong(&ok);
    const QByteArray head = "xref\n0 ";
    if (!ok || table.tableAt < 0 || !QByteArrayView(pdf).sliced(table.tableAt).startsWith(head))
        return std::nullopt;
    const qsizetype countEnd = pdf.indexOf('\n', table.tableAt + head.size());
    const qsizetype count = pdf.mid(table.tableAt + head.size(), countEnd - table.tableAt - head.size()).toLongLong(&ok);
    table.entriesAt = countEnd + 1;
    if (countEnd < 0 || !ok || table.entriesAt + 20 * count > pdf.size())
        return std::nullopt;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype entry = table.entriesAt + 20 * i;
        const bool inUse = pdf[entry + 17] == 'n';
        table.offsets << (inUse ? pdf.mid(entry, 10).toLongLong() : -1);
    }
    return table;
}

// The object numbers that "/ToUnicode N 0 R" refers to.
QList<int> toUnicodeObjects(const QByteArray &pdf)
{
    QList<int> numbers;
    const QByteArray key = "/ToUnicode ";
    for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + 1)) {
        const qsizetype numberAt = at + key.size();
        const qsizetype end = pdf.indexOf(' ', numberAt);
        bool ok = false;
        const int number = pdf.mid(numberAt, end - numberAt).toInt(&ok);
        if (end >= 0 && ok && !numbers.contains(number))
            numbers << number;
    }
    return numbers;
}

// The PDF with the replacements made (in file order) and every offset
// after them moved on in the cross-reference table and startxref.
QByteArray withReplacements(const QByteArray &pdf, QList<Replacement> replacements, const CrossReference &table)
{
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement &a, const Replacement &b) { return a.from < b.from; });
    const auto moved = [&replacements](qsizetype offset) {
        qsizetype shift = 0;
        for (const Replacement &r : replacements)
            if (r.to <= offset)
                shift += r.text.size() - (r.to - r.from);
        return offset + shift;
    };
    QByteArray out;
    qsizetype copied = 0;
    for (const Replacement &r : replacements) {
        out += QByteArrayView(pdf).sliced(copied, r.from - copied);
        out += r.text;
        copied = r.to;
    }
    out += QByteArrayView(pdf).sliced(copied, table.tableAt - copied);
    out += QByteArrayView(pdf).sliced(table.tableAt, table.entriesAt - table.tableAt);
    for (qsizetype i = 0; i < table.offsets.size(); ++i) {
        const QByteArray entry = pdf.mid(table.entriesAt + 20 * i, 20);
        out += table.offsets[i] < 0 ? entry
                                    : QByteArray::number(moved(table.offsets[i])).rightJustified(10, '0') + entry.mid(10);
    }
    const qsizetype trailerAt = table.entriesAt + 20 * table.offsets.size();
    QByteArray trailer = pdf.mid(trailerAt);
    const QByteArray keyword = "startxref\n";
    const qsizetype numberAt = trailer.lastIndexOf(keyword) + keyword.size();
    const qsizetype numberEnd = trailer.indexOf('\n', numberAt);
    trailer.replace(numberAt, numberEnd - numberAt, QByteArray::number(moved(table.tableAt)));
    return out + trailer;
}

} // namespace

QSet<char32_t> codePointsOf(const QString &text)
{
    QSet<char32_t> codePoints;
    for (char32_t c : text.toUcs4())
        codePoints.insert(c);
    return codePoints;
}

QByteArray restoredToUnicodeMap(const QByteArray &toUnicode, const QSet<char32_t> &printed)
{
    const qsizetype firstRanges = toUnicode.indexOf("beginbfrange");
    const qsizetype firstChars = toUnicode.indexOf("beginbfchar");
    const qsizetype first = firstRanges < 0 ? firstChars : firstChars < 0 ? firstRanges : qMin(firstRanges, firstChars);
    const qsizetype end = toUnicode.indexOf("endcmap");
    if (first < 0 || end < first)
        return {};
    const qsizetype mappingsStart = lineStart(toUnicode, first);   // "N beginbfrange"
    const auto entries = readEntries(toUnicode.mid(mappingsStart, end - mappingsStart));
    if (!entries)
        return {};
    ToUnicodeEntries restored = *entries;
    bool changed = false;
    for (auto &[code, text] : restored)
        changed |= restoreIdeograph(text, printed);
    if (!changed)
        return {};
    return toUnicode.left(mappingsStart) + charBlocks(restored) + toUnicode.mid(end);
}

QByteArray restoredPdfTextLayer(const QByteArray &pdf, const QSet<char32_t> &printed)
{
    const auto table = readCrossReference(pdf);
    if (!table)
        return {};
    QList<Replacement> replacements;
    for (int number : toUnicodeObjects(pdf)) {
        if (number <= 0 || number >= table->offsets.size() || table->offsets[number] >= table->tableAt)
            continue;
        if (const auto replacement = restoredMapObject(pdf, number, table->offsets[number], printed))
            replacements << *replacement;
    }
    if (replacements.isEmpty())
        return {};
    return withReplacements(pdf, replacements, *table);
}

bool restorePdfTextLayer(const QString &pdfPath, const QSet<char32_t> &printed)
{
    QFile in(pdfPath);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray restored = restoredPdfTextLayer(in.readAll(), printed);
    in.close();
    if (restored.isEmpty())
        return true;   // nothing to restore
    // Written whole to a new file that then takes the old one's place, so a
    // failed write leaves the PDF as Qt wrote it.
    QSaveFile out(pdfPath);
    return out.open(QIODevice::WriteOnly) && out.write(restored) == restored.size() && out.commit();
}

} // namespace surimaru
