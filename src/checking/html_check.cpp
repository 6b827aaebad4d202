#include "checking/html_check.h"

#include <tidy/tidy.h>

#include <algorithm>
#include <memory>

namespace surimaru {

namespace {

// A message as tidy gives it: its place counted in tidy's way.
struct TidyReport {
    CheckMessage::Severity severity;
    int line;
    int column;
    QString text;
};

std::optional<CheckMessage::Severity> severityOf(TidyReportLevel level)
{
    switch (level) {
    case TidyInfo:
        return CheckMessage::Severity::Info;
    case TidyWarning:
    case TidyConfig:
    case TidyAccess:
        return CheckMessage::Severity::Warning;
    case TidyError:
    case TidyBadDocument:
    case TidyFatal:
        return CheckMessage::Severity::Error;
    default:
        // Tidy's own summary and footnotes ("Tidy found 5 warnings...").
        return std::nullopt;
    }
}

Bool TIDY_CALL collectReport(TidyMessage message)
{
    auto *reports = static_cast<QList<TidyReport> *>(tidyGetAppData(tidyGetMessageDoc(message)));
    const auto severity = severityOf(tidyGetMessageLevel(message));
    const int line = tidyGetMessageLine(message);
    // A remark about the whole page that is only information ("Document
    // content looks like HTML5") is no finding.
    if (severity && !(line <= 0 && *severity == CheckMessage::Severity::Info)) {
        reports->append({*severity, std::max(line, 0), std::max(tidyGetMessageColumn(message), 0),
                         QString::fromUtf8(tidyGetMessage(message)).trimmed()});
    }
    return no;   // nothing goes to tidy's own error output
}

// The UTF-8 bytes tidy reads, one at a time through the callbacks below, so
// that the check can tell how far it has come and stop when asked.
struct ByteSource {
    QByteArray bytes;
    qsizetype next = 0;
    bool stopped = false;
    const CheckProgress *progress = nullptr;
    const std::atomic_bool *cancelled = nullptr;
    int reportedPermille = -1;
};

// Progress and the stop request are looked at once per block of this size.
constexpr qsizetype kProgressBlock = 64 * 1024;

void reportProgress(ByteSource &source)
{
    if (source.cancelled && source.cancelled->load(std::memory_order_relaxed)) {
        source.stopped = true;
        return;
    }
    if (source.progress && *source.progress) {
        const int permille = int(source.next * 1000 / std::max<qsizetype>(1, source.bytes.size()));
        if (permille != source.reportedPermille) {
            source.reportedPermille = permille;
            (*source.progress)(permille);
        }
    }
}

int TIDY_CALL nextByte(void *data)
{
    auto &source = *static_cast<ByteSource *>(data);
    if (source.next % kProgressBlock == 0)
        reportProgress(source);
    if (source.stopped || source.next >= source.bytes.size())
        return int(EndOfStream);
    return static_cast<unsigned char>(source.bytes[source.next++]);
}

void TIDY_CALL ungetByte(void *data, byte)
{
    auto &source = *static_cast<ByteSource *>(data);
    --source.next;
}

Bool TIDY_CALL atEnd(void *data)
{
    const auto &source = *static_cast<ByteSource *>(data);
    return source.stopped || source.next >= source.bytes.size() ? yes : no;
}

using TidyHandle = std::unique_ptr<std::remove_pointer_t<TidyDoc>, decltype(&tidyRelease)>;

TidyHandle configuredTidy(QList<TidyReport> &reports)
{
    TidyHandle tidy(tidyCreate(), &tidyRelease);
    tidySetAppData(tidy.get(), &reports);
    tidySetMessageCallback(tidy.get(), collectReport);
    tidySetInCharEncoding(tidy.get(), "utf8");
    // No output is written, but tidy compares a page's <meta charset> with
    // the output encoding and would call a declared Shift_JIS wrong; "raw"
    // leaves the declaration alone.
    tidySetOutCharEncoding(tidy.get(), "raw");
    // Every error, not only the first six.
    tidyOptSetInt(tidy.get(), TidyShowErrors, 1'000'000);
    tidyOptSetBool(tidy.get(), TidyShowWarnings, yes);
    tidyOptSetBool(tidy.get(), TidyShowInfo, yes);
    // A tab is one column, as it is one character in the editor.
    tidyOptSetInt(tidy.get(), TidyTabSize, 1);
    return tidy;
}

// Tidy drops control characters other than tab, line breaks and escape as
// it reads, so they take no column.
bool takesTidyColumn(QChar c)
{
    return c.unicode() >= 0x20 || c == u'\t' || c == u'\x1b';
}

// Walks the text forward counting places both in tidy's way (a line ends at
// LF, CR or CR LF; a column is one Unicode character; a byte order mark at
// the very start is skipped) and in the editor's (a line ends at LF; a column
// is one UTF-16 unit).
class PlaceWalker {
public:
    explicit PlaceWalker(const QString &text) : m_text(text)
    {
        if (m_text.startsWith(QChar(0xFEFF)))
            m_offset = 1;
    }

    // Moves to tidy's line and column, never backward; a column past the end
    // of its line stops at the line's end.
    void moveTo(int line, int column)
    {
        while (m_offset < m_text.size() && m_line <= line) {
            const QChar c = m_text[m_offset];
            const bool atBreak = c == u'\n' || c == u'\r';
            if (m_line == line && (atBreak || (m_column >= column && takesTidyColumn(c))))
                break;
            step();
        }
    }

    int offset() const { return int(m_offset); }
    int editorLine() const { return m_editorLine; }
    int editorColumn() const { return int(m_offset - m_editorLineStart) + 1; }

private:
    void step()
    {
        const QChar c = m_text[m_offset];
        const bool hasNext = m_offset + 1 < m_text.size();
        if (c == u'\r' || c == u'\n') {
            m_offset += c == u'\r' && hasNext && m_text[m_offset + 1] == u'\n' ? 2 : 1;
            ++m_line;
            m_column = 1;
            if (m_text[m_offset - 1] == u'\n') {
                ++m_editorLine;
                m_editorLineStart = m_offset;
            }
            return;
        }
        m_offset += c.isHighSurrogate() && hasNext && m_text[m_offset + 1].isLowSurrogate() ? 2 : 1;
        if (takesTidyColumn(c))
            ++m_column;
    }

    const QString &m_text;
    qsizetype m_offset = 0;
    int m_line = 1;
    int m_column = 1;
    int m_editorLine = 1;
    qsizetype m_editorLineStart = 0;
};

// Tidy's reports in the order of their places, with those places in the
// editor's terms.
QList<CheckMessage> placedMessages(const QString &text, QList<TidyReport> reports)
{
    std::stable_sort(reports.begin(), reports.end(), [](const TidyReport &a, const TidyReport &b) {
        return std::pair(a.line, a.column) < std::pair(b.line, b.column);
    });
    QList<CheckMessage> messages;
    messages.reserve(reports.size());
    PlaceWalker walker(text);
    for (const TidyReport &report : reports) {
        CheckMessage message{report.severity, 0, 0, -1, report.text};
        if (report.line > 0) {
            walker.moveTo(report.line, std::max(report.column, 1));
            message.line = walker.editorLine();
            message.column = walker.editorColumn();
            message.position = walker.offset();
        }
        messages.append(message);
    }
    return messages;
}

} // namespace

std::optional<QList<CheckMessage>> checkHtml(const QString &text, const CheckProgress &progress,
                                             const std::atomic_bool &cancelled)
{
    QList<TidyReport> reports;
    TidyHandle tidy = configuredTidy(reports);
    ByteSource source{text.toUtf8(), 0, false, &progress, &cancelled};
    TidyInputSource input;
    tidyInitSource(&input, &source, nextByte, ungetByte, atEnd);

    // As tidy's own command does: parse, then repair (which finds elements
    // HTML5 dropped), then the diagnostics. The repaired tree is thrown away.
    int status = tidyParseSource(tidy.get(), &input);
    if (source.stopped || cancelled)
        return std::nullopt;
    if (status >= 0)
        status = tidyCleanAndRepair(tidy.get());
    if (status >= 0)
        tidyRunDiagnostics(tidy.get());
    if (cancelled)
        return std::nullopt;
    return placedMessages(text, std::move(reports));
}

QList<CheckMessage> checkHtml(const QString &text)
{
    const std::atomic_bool never = false;
    return *checkHtml(text, {}, never);
}

} // namespace surimaru
