#include "storage/ini.h"

#include "storage/document_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace surimaru {

namespace {

bool isComment(QStringView trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

// The key of a "key=value" line, or nothing for any other line.
std::optional<QString> keyName(const QString &line)
{
    const QString trimmed = line.trimmed();
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || isComment(trimmed) || trimmed.startsWith(u'['))
        return std::nullopt;
    return line.left(equals).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Index of the header line of section, or -1.
qsizetype findSection(const QStringList &lines, const QString &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (const auto name = sectionName(lines[i]); name && sameName(*name, section))
            return i;
    return -1;
}

// One past the last line of the section whose header is at header.
qsizetype sectionEnd(const QStringList &lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && !sectionName(lines[i]))
        ++i;
    return i;
}

// Index of key's line within [header + 1, end), or -1.
qsizetype findKey(const QStringList &lines, qsizetype header, qsizetype end, const QString &key)
{
    for (qsizetype i = header + 1; i < end; ++i)
        if (const auto name = keyName(lines[i]); name && sameName(*name, key))
            return i;
    return -1;
}

// The first line of a file whose bytes alone would be read in another
// encoding. Written in the encoding it names, its Japanese words give bytes
// that the reader takes for that encoding before any other, which settles
// the guess. (Every layout is read back before it is written all the same.)
const QString kEncodingNotePrefix = QStringLiteral("; この設定ファイルの文字コード: ");

QString encodingNote(Encoding encoding)
{
    return kEncodingNotePrefix + encodingName(encoding);
}

QStringList withoutEncodingNote(QStringList lines)
{
    if (!lines.isEmpty() && lines.first().startsWith(kEncodingNotePrefix))
        lines.removeFirst();
    return lines;
}

// The lines as they go to disk and their bytes.
struct LaidOutFile {
    QStringList lines;
    FileFormat format;
    QByteArray bytes;
};

// The bytes of the lines in format, provided that the reader takes them back
// as exactly these lines in this same encoding.
std::optional<LaidOutFile> faithfulLayout(const QStringList &lines, const FileFormat &format)
{
    const QString text = lines.join(u'\n');
    EncodedDocument encoded = encodeDocument(text, format);
    if (!encoded.unencodable.isEmpty())
        return std::nullopt;
    const std::optional<DecodedDocument> readBack = decodeDocument(encoded.bytes);
    if (!readBack || readBack->text != text || readBack->format.encoding != format.encoding)
        return std::nullopt;
    return LaidOutFile{lines, format, std::move(encoded.bytes)};
}

// The file in its own encoding, with the note only where it is needed; in
// UTF-8 when a character does not fit the old encoding.
std::optional<LaidOutFile> layOut(const QStringList &lines, const FileFormat &format)
{
    const QStringList plain = withoutEncodingNote(lines);
    QList<FileFormat> candidates{format};
    if (format.encoding != Encoding::Utf8) {
        FileFormat utf8 = format;
        utf8.encoding = Encoding::Utf8;
        utf8.byteOrderMark = false;
        candidates << utf8;
    }
    for (const FileFormat &candidate : candidates) {
        if (auto laidOut = faithfulLayout(plain, candidate))
            return laidOut;
        if (auto laidOut = faithfulLayout(QStringList{encodingNote(candidate.encoding)} + plain, candidate))
            return laidOut;
    }
    return std::nullopt;
}

// The lines of a settings file that an earlier version wrote with U+0000 in
// a value, with that character dropped as it is from every value now; or
// nothing for a file that is no text even so.
std::optional<QStringList> linesWithoutNul(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (!bytes.contains('\0'))
        return std::nullopt;
    bytes.replace(QByteArray(1, '\0'), QByteArray());
    const std::optional<DecodedDocument> decoded = decodeDocument(bytes);
    if (!decoded)
        return std::nullopt;
    return decoded->text.split(u'\n');
}

} // namespace

QString withoutLineBreaks(QString value)
{
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar lineBreak : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        value.replace(lineBreak, u' ');
    return value;
}

QString storableValue(QString value)
{
    value = withoutLineBreaks(std::move(value));
    value.remove(QChar(u'\0'));
    for (qsizetype i = 0; i < value.size(); ++i) {
        const bool pair = value[i].isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate();
        if (pair)
            ++i;
        else if (value[i].isSurrogate())
            value[i] = QChar::ReplacementCharacter;
    }
    return value;
}

QString profileValue(const QStringList &lines, const QString &section, const QString &key)
{
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return {};
    const qsizetype line = findKey(lines, header, sectionEnd(lines, header), key);
    if (line < 0)
        return {};
    return lines[line].mid(lines[line].indexOf(u'=') + 1);
}

void setProfileValue(QStringList &lines, const QString &section, const QString &key, const QString &value)
{
    const QString storedValue = storableValue(value);
    const qsizetype header = findSection(lines, section);
    if (header < 0) {
        lines << u'[' + section + u']' << key + u'=' + storedValue;
        return;
    }
    const qsizetype end = sectionEnd(lines, header);
    if (const qsizetype line = findKey(lines, header, end, key); line >= 0) {
        lines[line] = lines[line].left(lines[line].indexOf(u'=') + 1) + storedValue;
        return;
    }
    // After the section's last non-blank line, before the blank lines that
    // separate it from the next one.
    qsizetype insertAt = end;
    while (insertAt > header + 1 && lines[insertAt - 1].trimmed().isEmpty())
        --insertAt;
    lines.insert(insertAt, key + u'=' + storedValue);
}

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{
    const ReadOutcome outcome = readDocumentFile(path);
    m_existed = outcome.status != ReadOutcome::Missing;
    // A NUL makes Shift_JIS bytes no text, while UTF-8 ones read with it:
    // either way the file is read without it and never overwritten.
    const bool mayHoldNul = outcome.status == ReadOutcome::NotText
        || (outcome.status == ReadOutcome::Read && outcome.document.text.contains(QChar(0)));
    if (mayHoldNul) {
        if (const auto lines = linesWithoutNul(path)) {
            m_lines = *lines;
            m_readFailure = QStringLiteral("値にU+0000（NUL文字）を含んでいます。");
            return;
        }
    }
    if (outcome.status != ReadOutcome::Read) {
        if (m_existed)
            m_readFailure = outcome.reason;
        return;
    }
    m_format = outcome.document.format;
    if (!outcome.document.text.isEmpty())
        m_lines = outcome.document.text.split(u'\n');
    m_linesAsRead = m_lines;
}

QString ProfileFile::value(const QString &section, const QString &key) const
{
    return profileValue(m_lines, section, key);
}

void ProfileFile::setValue(const QString &section, const QString &key, const QString &value)
{
    setProfileValue(m_lines, section, key, value);
}

QString ProfileFile::save()
{
    if (!m_readFailure.isEmpty())
        return m_readFailure;
    FileFormat format = m_format;
    format.lineEnding = LineEnding::CrLf;
    format.finalLineBreak = true;
    if (m_existed && m_lines == m_linesAsRead && format == m_format)
        return {};
    const std::optional<LaidOutFile> laidOut = layOut(m_lines, format);
    if (!laidOut)
        return QStringLiteral("設定を、読み直せる形で書き表せません。");
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("フォルダー「%1」を作成できません。").arg(QDir::toNativeSeparators(folder));
    if (QString failure = writeFileSafely(m_path, laidOut->bytes); !failure.isEmpty())
        return failure;
    m_lines = m_linesAsRead = laidOut->lines;
    m_format = laidOut->format;
    m_existed = true;
    return {};
}

QString getAppDir()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString readIni(const QString &path, const QString &section, const QString &key)
{
    return ProfileFile(path).value(section, key);
}

bool writeIni(const QString &path, const QString &section, const QString &key, const QString &value)
{
    ProfileFile file(path);
    file.setValue(section, key, value);
    return file.save().isEmpty();
}

} // namespace surimaru
