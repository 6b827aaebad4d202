/*
 * Replaces a document's text by editing only the range that differs from the new text, so the undo
 * history is kept, then moves the caret to the start and marks the document modified.
 * replaceWholeText wraps the replacement in one edit block before calling showWholeTextReplaced.
 */
#include "workspace/document_edits.h"

#include "text/text_change.h"
#include "workspace/document_window.h"
#include "workspace/workspace.h"

#include <QTextCursor>

namespace surimaru {

void replaceDifferingPart(DocumentWindow *document, QTextCursor &cursor, const QString &text)
{
    const TextChange change = differingPart(document->text(), text);
    cursor.setPosition(int(change.start));
    cursor.setPosition(int(change.start + change.removed), QTextCursor::KeepAnchor);
    // Only the differing slice of the new text is inserted, after passing through editorText:
    // "abc" to "axc" selects from position 1 to 2 and inserts "x".
    cursor.insertText(document->editorText(text.mid(change.start, change.inserted)));
}

bool replaceWholeText(Workspace &workspace, const QString &text)
{
    DocumentWindow *document = workspace.activeDocument();
    if (!document)
        return false;
    QPlainTextEdit *editor = document->textControl();
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    replaceDifferingPart(document, cursor, text);
    cursor.endEditBlock();
    showWholeTextReplaced(workspace, document);
    return true;
}

void showWholeTextReplaced(Workspace &workspace, DocumentWindow *document)
{
    QPlainTextEdit *editor = document->textControl();
    QTextCursor cursor(editor->document());
    // A cursor made from the document alone sits at position 0, which puts the caret at the start.
    editor->setTextCursor(cursor);
    // Setting the text is a change even when nothing differs (an empty text
    // set again raises no change of the control).
    document->setChanged(true);
    workspace.setModifiedPanel(modifiedMarker());
}

} // namespace surimaru
