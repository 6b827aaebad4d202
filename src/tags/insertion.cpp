/*
 * Puts text into the active document's editor as one undoable edit, turning CR and CRLF breaks
 * into the editor's LF first. wrapSelection builds the text from the current selection, or uses a
 * fixed text when nothing is selected.
 */
#include "tags/insertion.h"

#include "shell/document_window.h"
#include "shell/workspace.h"

#include <QStringList>
#include <QTextCursor>

namespace surimaru {

DocumentWindow *activeDocument(const Workspace &workspace)
{
    return workspace.activeDocument();
}

QString toEditorLineBreaks(QString text)
{
    // CRLF must be replaced first: replacing lone CR first would turn "a\r\nb" into "a\n\nb".
    if (text.contains(u'\r')) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
    }
    return text;
}

bool insertPieces(const Workspace &workspace, const QStringList &pieces)
{
    DocumentWindow *document = workspace.activeDocument();
    // Returns false when no document is active, so callers can tell that nothing was written.
    if (!document)
        return false;
    QPlainTextEdit *editor = document->textControl();
    QTextCursor cursor = editor->textCursor();
    // One edit block: the whole insertion is one step of Undo. insertText
    // touches only the selection, so the cost is that of the inserted text.
    cursor.beginEditBlock();
    // The first insertText replaces the selection; later pieces follow it at the cursor.
    for (const QString &piece : pieces)
        cursor.insertText(toEditorLineBreaks(piece));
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
