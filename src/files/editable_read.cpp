/*
 * Reads a file for editing and, once it has decoded, breaks lines too long for the editor. The two
 * dialogs work with that result: the first tells the user at open how many lines were broken, and
 * the second asks before those breaks are written back over the same file.
 */
#include "files/editable_read.h"

#include "workspace/system_dialogs.h"
#include "workspace/workspace.h"

namespace surimaru {

EditableRead readForEditing(const QString &path, std::optional<Encoding> encoding)
{
    EditableRead read{readDocumentFile(path, encoding), {}};
    // Only a successful read has text to break; a failed, non-text or absent file keeps the
    // default-built LongLineBreaks.
    if (read.outcome.status == ReadOutcome::Read)
        read.longLines = breakLongLines(read.outcome.document.text);
    return read;
}

void tellLongLinesBroken(Workspace &workspace, const QString &path, const LongLineBreaks &longLines)
{
    workspace.dialogs().message(
        workspace.dialogOwner(), QMessageBox::Information, QStringLiteral("長い行"),
        QStringLiteral("ファイル「%1」にはとても長い行が %2 行あります（最も長い行は %3 文字）。\n"
                       "編集できるように、%4 文字を超える行をタグの後などで改行して開きました。\n\n"
                       "このまま上書き保存すると、ファイルにもその改行が入ります。上書きする前に確認します。")
            .arg(path, QString::number(longLines.brokenLines), QString::number(longLines.longestLine),
                 QString::number(kLongLineLimit)),
        QMessageBox::Ok);
}

bool confirmSavingBrokenLongLines(Workspace &workspace, const QString &path)
{
    // Any answer but Yes returns false, so the caller skips the save.
    return workspace.dialogs().message(
               workspace.dialogOwner(), QMessageBox::Warning, QStringLiteral("保存の確認"),
               QStringLiteral("%1 は、長い行を改行して開いた文書です。\n"
                              "上書き保存すると、ファイルの長い行が改行した所で分かれます。\n\n"
                              "上書き保存しますか？\n"
                              "「いいえ」を選ぶとファイルは保存されません。"
                              "元のファイルを残すには「名前を付けて保存」で別の名前を付けてください。")
                   .arg(path),
               QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace surimaru
