/*
 * Previews the active document: previewActiveDocument treats an untitled document as NotSaved and
 * otherwise hands its caption, as a file path, to openFile. openFile checks the folder and then
 * the file before asking the desktop's opener. report then turns whichever outcome comes back into
 * a beep or an error dialog. installPreview binds all of this to the Preview command.
 */
#include "files/preview.h"

#include "workspace/document_window.h"
#include "workspace/command_registry.h"
#include "workspace/workspace.h"
#include "workspace/system_dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace surimaru {

namespace {

// The desktop's opener says only whether it succeeded, so the two failures
// users are told about are found out before asking it.
PreviewOutcome openFile(const QString &path)
{
    const QFileInfo file(path);
    // The folder is checked first because a missing folder also makes the file missing; this order
    // reports the more specific FolderMissing.
    if (!file.absoluteDir().exists())
        return PreviewOutcome::FolderMissing;
    if (!file.exists())
        return PreviewOutcome::FileMissing;
    // The absolute path is used so that the caption becomes a local file URL that names a single
    // file.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? PreviewOutcome::Opened
                                                                                  : PreviewOutcome::Refused;
}

// Said when the desktop has no program for the file, so that Ctrl+P never
// does nothing at all.
QString noProgramMessage(const QString &path)
{
    return QStringLiteral("次のファイルを開くプログラムが見つかりません。\n%1\n\n"
                          "ブラウザなど、この種類のファイルを開くプログラムをインストールしてください。")
        .arg(QDir::toNativeSeparators(path));
}

// Every outcome but NoDocument gives the user something: Opened gives only a beep, and each
// failure gives a modal error message.
void report(Workspace &workspace, PreviewOutcome outcome, const QString &path)
{
    auto showError = [&](const QString &title, const QString &text) {
        workspace.dialogs().message(workspace.dialogOwner(), QMessageBox::Critical, title, text, QMessageBox::Ok);
    };
    switch (outcome) {
    case PreviewOutcome::NotSaved:
        showError(QStringLiteral("Surihon"), QStringLiteral("保存されていません！"));
        break;
    case PreviewOutcome::FileMissing:
        showError(QStringLiteral("エラー"), QStringLiteral("ファイルが見つかりません。"));
        break;
    case PreviewOutcome::FolderMissing:
        showError(QStringLiteral("エラー"), QStringLiteral("ファイルのパスが見つかりません。"));
        break;
    case PreviewOutcome::Opened:
        workspace.dialogs().beep();
        break;
    case PreviewOutcome::Refused:
        showError(QStringLiteral("Surihon"), noProgramMessage(path));
        break;
    // With no active window the command stays silent, since there is nothing to tell the user
    // about.
    case PreviewOutcome::NoDocument:
        break;
    }
}

} // namespace

PreviewOutcome previewActiveDocument(Workspace &workspace)
{
    const DocumentWindow *document = workspace.activeDocument();
    if (!document)
        return PreviewOutcome::NoDocument;
    const QString path = document->caption();
    // Untitled documents never reach openFile, so their caption is never taken for a path on disk.
    const PreviewOutcome outcome = document->isUntitled() ? PreviewOutcome::NotSaved : openFile(path);
    report(workspace, outcome, path);
    return outcome;
}

void installPreview(Workspace &workspace, CommandRegistry &commands)
{
    // The command keeps a reference to the workspace, so the workspace must outlive the registry;
    // the outcome is dropped because report has already told the user.
    commands.add(ids::Preview, [&workspace] { previewActiveDocument(workspace); });
}

} // namespace surimaru
