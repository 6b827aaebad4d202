#include "workspace/insertion.h"

#include "text/line_breaks.h"
#include "workspace/document_window.h"
#include "workspace/workspace.h"

#include <QStringList>
#include <QTextCursor>

namespace surimaru {

bool insertPieces(const Workspace &workspace, const QStringList &pieces)
{
    DocumentWindow *document = workspace.activeDocument();
    if (!document)
        return false;
    QPlainTextEdit *editor = document->textControl();
    QTextCursor cursor = editor->textCursor();
    // One edit block: the whole insertion is one step of Undo. insertText
    // touches only the selection, so the cost is that of the inserted text.
    cursor.beginEditBlock();
    for (const QString &piece : pieces)
        cursor.insertText(document->editorText(toLfLineBreaks(piece)));
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    return true;
}

bool insertAtCaret(const Workspace &workspace, const QString &text)
{
    return insertPieces(workspace, {text});
}

bool wrapSelection(const Workspace &workspace, const QString &open, const QString &close,
                   const QString &emptyText)
{
    DocumentWindow *document = workspace.activeDocument();
    if (!document)
        return false;
    const QString selected = document->selText();
    if (selected.isEmpty())
        return insertAtCaret(workspace, emptyText);
    return insertAtCaret(workspace, open + selected + close);
}

} // namespace surimaru
