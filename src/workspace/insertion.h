#pragma once

#include <QString>
#include <QStringList>

namespace surimaru {

class Workspace;

// InsertAtCaret: replaces the selection of the active document (or inserts at
// its caret) with text; afterwards nothing is selected and the caret stands
// after the text. CRLF pairs in text become the editor's line breaks. One
// call is one edit: one Undo takes it back. Does nothing when no document is
// open; returns whether it wrote.
bool insertAtCaret(const Workspace &workspace, const QString &text);

// WrapSelection: with a selection, inserts open + selection + close in its
// place; with none, inserts emptyText.
bool wrapSelection(const Workspace &workspace, const QString &open, const QString &close,
                   const QString &emptyText);

// Inserts several pieces one after another as one edit (one Undo step).
bool insertPieces(const Workspace &workspace, const QStringList &pieces);

} // namespace surimaru
