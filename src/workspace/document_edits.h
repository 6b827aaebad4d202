#pragma once

#include <QString>

class QTextCursor;

namespace surimaru {

class DocumentWindow;
class Workspace;

// Inside an edit block the caller opened on cursor, turns the document's
// text into text by replacing only the part that differs: one replacement
// in a long text stays a small edit, and the undo history is kept (unlike
// setPlainText, which resets it).
void replaceDifferingPart(DocumentWindow *document, QTextCursor &cursor, const QString &text);

// What follows setting a document's whole text: the caret goes to the start
// and the document counts as modified, even when the text stays the same.
void showWholeTextReplaced(Workspace &workspace, DocumentWindow *document);

// Sets the whole text of the active document as one edit (one Undo brings
// the old text back). The caret goes to the start and the document counts as
// modified, even when the text stays the same. Returns false without a
// document.
bool replaceWholeText(Workspace &workspace, const QString &text);

} // namespace surimaru
