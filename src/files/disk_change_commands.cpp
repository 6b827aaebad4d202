#include "files/disk_change_commands.h"

#include "files/editable_read.h"
#include "workspace/document_edits.h"
#include "storage/document_file.h"
#include "workspace/document_window.h"
#include "workspace/system_dialogs.h"
#include "workspace/workspace.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>

namespace surimaru {

namespace {

// Whether the user was already told about the file as it is now.
bool alreadyTold(FileOnDisk &disk, const QString &path)
{
    return disk.toldAbout.isRecorded()
        && disk.toldAbout.sameFileState(DiskSnapshot::ofFileState(path));
}

// Sets the whole text as one edit block, so that one Undo brings the old
// text back. Only the part that differs is replaced, which keeps the caret
// and the view where they were when another program changed a few lines.
void replaceTextUndoably(DocumentWindow *document, const QString &text)
{
    QPlainTextEdit *editor = document->textControl();
    const int caret = editor->textCursor().position();
    const int firstLine = editor->verticalScrollBar()->value();
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    replaceDifferingPart(document, cursor, text);
    cursor.endEditBlock();

    cursor.setPosition(std::clamp(caret, 0, editor->document()->characterCount() - 1));
    editor->setTextCursor(cursor);
    editor->verticalScrollBar()->setValue(firstLine);
}

} // namespace

DiskChangeCommands::DiskChangeCommands(Workspace &workspace, QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
{
}

void DiskChangeCommands::record(DocumentWindow *document, const DiskSnapshot &snapshot)
{
    document->fileOnDisk() = FileOnDisk{snapshot, DiskSnapshot()};
    emit fileRecorded(document);
}

bool DiskChangeCommands::confirmSave(DocumentWindow *document, const QString &fileName)
{
    // Save As to another name: the file dialog has asked about that file.
    if (document->isUntitled() || fileName != document->caption())
        return true;
    FileOnDisk &disk = document->fileOnDisk();
    const DiskChange change = disk.recorded.compareWithDisk(fileName);
    if (change == DiskChange::Unchanged)
        return true;
    // Saving again a file the user knows is gone loses nothing.
    if (change == DiskChange::Deleted && alreadyTold(disk, fileName))
        return true;
    disk.toldAbout = DiskSnapshot::ofFileState(fileName);

    const QString text = change == DiskChange::Deleted
        ? QStringLiteral("%1 は、ほかのプログラムによって削除されています。\n\n"
                         "もう一度保存してファイルを作りますか？")
        : QStringLiteral("%1 は、開いた後（または最後に保存した後）に、"
                         "ほかのプログラムによって変更されています。\n\n"
                         "上書きして保存しますか？\n"
                         "「キャンセル」を選ぶとファイルは保存されず、文書は変更ありのまま残ります。");
    return m_workspace.dialogs().message(m_workspace.dialogOwner(), QMessageBox::Warning,
                                         QStringLiteral("保存の確認"), text.arg(fileName),
                                         QMessageBox::Yes | QMessageBox::Cancel)
        == QMessageBox::Yes;
}

void DiskChangeCommands::noticeChanges(DocumentWindow *document)
{
    // A notice is a modal box: activations while it shows must not stack
    // another one on it.
    if (m_noticing || !document || document->isUntitled())
        return;
    QScopedValueRollback noticing(m_noticing, true);
    const QString path = document->caption();
    FileOnDisk &disk = document->fileOnDisk();
    const DiskChange change = disk.recorded.compareWithDisk(path);
    if (change == DiskChange::Unchanged || alreadyTold(disk, path))
        return;
    disk.toldAbout = DiskSnapshot::ofFileState(path);

    if (change == DiskChange::Deleted) {
        markDeleted(document);
        m_workspace.dialogs().message(
            m_workspace.dialogOwner(), QMessageBox::Warning, QStringLiteral("ファイルの削除"),
            QStringLiteral("%1 は、ほかのプログラムによって削除されました。\n\n"
                           "文書は開いたままです。保存するとファイルをもう一度作ります。")
                .arg(path),
            QMessageBox::Ok);
        return;
    }

    const QString text = document->isChanged()
        ? QStringLiteral("%1 は、ほかのプログラムによって変更されました。\n"
                         "この文書には保存されていない変更があります。\n\n"
                         "読み込み直して、保存されていない変更をファイルの内容で置き換えますか？\n"
                         "（「元に戻す」で今の内容に戻せます。）")
        : QStringLiteral("%1 は、ほかのプログラムによって変更されました。\n\n"
                         "読み込み直しますか？\n"
                         "（「元に戻す」で今の内容に戻せます。）");
    const QPointer<DocumentWindow> guarded(document);
    const auto answer = m_workspace.dialogs().message(
        m_workspace.dialogOwner(), QMessageBox::Question, QStringLiteral("ファイルの変更"),
        text.arg(path), QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes && guarded)
        reload(guarded);
}

bool DiskChangeCommands::reload(DocumentWindow *document)
{
    const QString path = document->caption();
    // Recorded before the bytes are read: a change in between shows later.
    const DiskSnapshot snapshot = DiskSnapshot::ofFile(path);
    const EditableRead read = readForEditing(path);
    const ReadOutcome &outcome = read.outcome;
    if (outcome.status != ReadOutcome::Read) {
        m_workspace.dialogs().message(
            m_workspace.dialogOwner(), QMessageBox::Critical, QStringLiteral("エラー"),
            QStringLiteral("ファイル「%1」を読み込み直せませんでした。\n%2").arg(path, outcome.reason),
            QMessageBox::Ok);
        return false;
    }
    replaceTextUndoably(document, outcome.document.text);
    document->setFileFormat(outcome.document.format);
    document->setChanged(false);
    if (m_workspace.activeDocument() == document)
        m_workspace.setModifiedPanel(QString());
    record(document, snapshot);
    document->fileOnDisk().longLinesBroken = read.longLines.brokenLines > 0;
    if (read.longLines.brokenLines > 0)
        tellLongLinesBroken(m_workspace, path, read.longLines);
    return true;
}

void DiskChangeCommands::markDeleted(DocumentWindow *document)
{
    // The text now lives only here: closing must ask.
    document->setChanged(true);
    if (m_workspace.activeDocument() == document)
        m_workspace.setModifiedPanel(modifiedMarker());
}

} // namespace surimaru
