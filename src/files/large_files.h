#pragma once

#include "files/editable_read.h"
#include "storage/document_file.h"
#include "storage/text_encoding.h"
#include "workspace/progress_indicator.h"

#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace surimaru {

class DocumentWindow;

// Whether opening the file takes long enough to show progress.
bool isLargeFile(const QString &path);

// Reads the file for editing on a worker thread, the window alive meanwhile.
// Nothing when キャンセル was pressed.
std::optional<EditableRead> readShowingProgress(const QString &path, ProgressIndicator &progress);

// Loads the text into the document a slice at a time. False when キャンセル
// was pressed: the document then holds part of it.
bool loadShowingProgress(DocumentWindow *document, const QString &text, ProgressIndicator &progress);

// The progress of opening the file, or nothing for a file that opens
// quickly.
std::unique_ptr<ProgressIndicator> progressForOpening(QWidget *owner, const QString &path);

// The progress of saving the document, or nothing for one that saves
// quickly. The encoding takes the first part of it, the write the rest.
std::unique_ptr<ProgressIndicator> progressForSaving(QWidget *owner, const QString &fileName,
                                                     const DocumentWindow *document);

// encodeDocument, on a worker thread when there is progress to show. Nothing
// when キャンセル was pressed.
std::optional<EncodedDocument> encodeForSaving(ProgressIndicator *progress, const QString &text,
                                               const FileFormat &format);

// What writeForSaving did.
struct WriteResult {
    QString failure;         // empty when the file was written
    bool cancelled = false;  // stopped by キャンセル: the old file is as it was
};

// writeFileSafely, on a worker thread when there is progress to show;
// キャンセル then stops the write until the new file takes the old one's place.
WriteResult writeForSaving(ProgressIndicator *progress, const QString &fileName, const QByteArray &bytes,
                           const QString &recoveryFolder);

} // namespace surimaru
