#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

namespace surimaru {

class DocumentWindow;
class Workspace;

// ActiveDocument: the document window active in the main window at this
// moment, or nullptr when none is open.
DocumentWindow *activeDocument(const Workspace &workspace);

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

// A color value as the program stores it: red in bits 0 to 7, green in
// bits 8 to 15, blue in bits 16 to 23; bits 24 to 31 are ignored.
using ColorValue = quint32;

ColorValue colorValue(const QColor &color);
QColor colorFromValue(ColorValue value);

// ColorToHtml: "#" and red, green, blue as two uppercase hex digits each.
QString colorToHtml(ColorValue color);
QString colorToHtml(const QColor &color);

// The names of the color combo boxes, in list order.
QStringList colorComboNames();

// ColorNamePreview: the preview color of a color combo's text, matched
// exactly (case counts) against the list names; nothing for any other text.
// "gray" previews as the light gray 192, 192, 192.
std::optional<QColor> colorNamePreview(const QString &comboText);

// The editor's form of a text: CRLF (and lone CR) as single line breaks.
QString toEditorLineBreaks(QString text);

} // namespace surimaru
