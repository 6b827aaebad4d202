#include "files/large_files.h"

#include "workspace/document_window.h"
#include "workspace/progress_indicator.h"

#include <QFileInfo>

namespace surimaru {

namespace {

// The share of an open that reading and decoding take; loading the text into
// the editor takes the rest (measured on a 50 MB page: 0.7 s and 2 s).
constexpr int kReadShare = 25;
// The share of a save that encoding takes; writing takes the rest.
constexpr int kEncodeShare = 50;

// Passes a write's progress on to the indicator, and its キャンセル back.
class ReportedWrite : public WriteProgress {
public:
    explicit ReportedWrite(const ReportProgress &report) : m_report(report) {}
    bool written(qint64 done, qint64 total) override
    {
        m_stopped = !m_report(total > 0 ? int(done * 100 / total) : 100);
        return !m_stopped;
    }
    bool stopped() const { return m_stopped; }

private:
    const ReportProgress &m_report;
    bool m_stopped = false;
};

} // namespace

bool isLargeFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() >= kLargeFileBytes;
}

std::optional<EditableRead> readShowingProgress(const QString &path, ProgressIndicator &progress)
{
    // Reading and decoding are single steps: their end is their progress.
    EditableRead read = progress.runInWorker([path](const ReportProgress &) { return readForEditing(path); },
                                             0, kReadShare);
    if (progress.isCancelled())
        return std::nullopt;
    return read;
}

bool loadShowingProgress(DocumentWindow *document, const QString &text, ProgressIndicator &progress)
{
    return document->loadTextInSlices(text, [&progress](int percent) {
        return progress.advance(kReadShare + (100 - kReadShare) * percent / 100);
    });
}

std::unique_ptr<ProgressIndicator> progressForOpening(QWidget *owner, const QString &path)
{
    if (!isLargeFile(path))
        return nullptr;
    return std::make_unique<ProgressIndicator>(owner, QStringLiteral("読み込み中"),
                                               QStringLiteral("「%1」を開いています…").arg(path));
}

std::unique_ptr<ProgressIndicator> progressForSaving(QWidget *owner, const QString &fileName,
                                                     const DocumentWindow *document)
{
    // The length without taking the whole text out of the editor.
    if (document->textControl()->document()->characterCount() < kLargeTextLength)
        return nullptr;
    return std::make_unique<ProgressIndicator>(owner, QStringLiteral("保存中"),
                                               QStringLiteral("「%1」を保存しています…").arg(fileName));
}

std::optional<EncodedDocument> encodeForSaving(ProgressIndicator *progress, const QString &text,
                                               const FileFormat &format)
{
    if (!progress)
        return encodeDocument(text, format);
    // A single step: its end is its progress.
    EncodedDocument encoded = progress->runInWorker(
        [text, format](const ReportProgress &) { return encodeDocument(text, format); }, 0, kEncodeShare);
    if (progress->isCancelled())
        return std::nullopt;
    return encoded;
}

WriteResult writeForSaving(ProgressIndicator *progress, const QString &fileName, const QByteArray &bytes,
                           const QString &recoveryFolder)
{
    if (!progress)
        return {writeFileSafely(fileName, bytes, recoveryFolder)};
    return progress->runInWorker(
        [fileName, bytes, recoveryFolder](const ReportProgress &report) {
            ReportedWrite write(report);
            WriteResult result;
            result.failure = writeFileSafely(fileName, bytes, recoveryFolder, write);
            // A write that ended all the same (in place, or just done) counts.
            result.cancelled = write.stopped() && !result.failure.isEmpty();
            return result;
        },
        kEncodeShare, 100);
}

} // namespace surimaru
