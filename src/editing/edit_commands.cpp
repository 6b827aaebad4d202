/*
 * Implements the Edit menu's text commands. Each is registered against the document it acts on and
 * works on that document's text control. Timestamps and case changes work instead through the
 * workspace's insertion and whole-text helpers. The EditCommands object is a child of the
 * registry, so the lambdas that capture it stay valid for as long as the registry exists.
 * Timestamps read a clock that setClock can replace.
 */
#include "editing/edit_commands.h"

#include "editing/find_dialogs.h"
#include "workspace/document_edits.h"
#include "workspace/document_window.h"
#include "workspace/command_registry.h"
#include "workspace/workspace.h"
#include "workspace/insertion.h"

#include <QTextCursor>
#include <utility>

namespace surimaru {

// In Qt date formats HH is the 24-hour clock and every field is zero padded, so 2:05:09 in the
// afternoon gives "14:05:09".
QString timestampText(Timestamp kind, const QDateTime &moment)
{
    switch (kind) {
    case Timestamp::Time: return moment.toString(QStringLiteral("HH:mm:ss"));
    case Timestamp::Date: return moment.toString(QStringLiteral("yyyy/MM/dd"));
    case Timestamp::DateAndTime: return moment.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    }
    // Reached only with a value outside the three enumerators, and then gives an empty string.
    return {};
}

namespace {

void undo(DocumentWindow &document)
{
    // Focus moves to the editor first, so the user can type there right after the undo.
    document.textControl()->setFocus();
    document.textControl()->undo();
}

void paste(DocumentWindow &document)
{
    // An empty or ownerless clipboard pastes nothing.
    if (document.textControl()->canPaste())
        document.textControl()->paste();
}

// Removes the selection without touching the clipboard; nothing else.
void deleteSelection(DocumentWindow &document)
{
    // The cursor is a copy: removing text through it edits the document, and setting it back moves
    // the editor's caret to where the selection began.
    QTextCursor cursor = document.textControl()->textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.removeSelectedText();
    document.textControl()->setTextCursor(cursor);
}

} // namespace

EditCommands::EditCommands(Workspace &workspace, QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("EditCommands"));
}

void EditCommands::registerCommands(CommandRegistry &commands)
{
    commands.addForDocument(ids::EditUndo, undo);
    commands.addForDocument(ids::EditCut, [](DocumentWindow &document) { document.textControl()->cut(); });
    commands.addForDocument(ids::EditCopy, [](DocumentWindow &document) { document.textControl()->copy(); });
    commands.addForDocument(ids::EditPaste, paste);
    commands.addForDocument(ids::EditDelete, deleteSelection);
    commands.addForDocument(ids::EditAll, [](DocumentWindow &document) { document.textControl()->selectAll(); });
    // The timestamp lambdas ignore the document they are given and insert at the workspace's
    // caret.
    commands.addForDocument(ids::EditTimeTime, [this](DocumentWindow &) { insertTimestamp(Timestamp::Time); });
    commands.addForDocument(ids::EditTimeDay, [this](DocumentWindow &) { insertTimestamp(Timestamp::Date); });
    commands.addForDocument(ids::EditTimeDate, [this](DocumentWindow &) { insertTimestamp(Timestamp::DateAndTime); });
    // The case commands rewrite the whole text through replaceWholeText, tags and content alike.
    commands.addForDocument(ids::EditBig, [this](DocumentWindow &document) {
        replaceWholeText(m_workspace, document.text().toUpper());
    });
    commands.addForDocument(ids::EditSmall, [this](DocumentWindow &document) {
        replaceWholeText(m_workspace, document.text().toLower());
    });
    commands.addForDocument(ids::EditRedo, [](DocumentWindow &document) {
        document.textControl()->setFocus();
        document.redo();
    });
    commands.addForDocument(ids::EditMatchingTag, [](DocumentWindow &document) { document.jumpToMatchingTag(); });
}

void EditCommands::insertTimestamp(Timestamp kind)
{
    insertAtCaret(m_workspace, timestampText(kind, m_clock()));
}

// The commands object is parented to the registry, so it lives as long as the lambdas that capture
// it.
void installEditCommands(Workspace &workspace, CommandRegistry &commands)
{
    (new EditCommands(workspace, &commands))->registerCommands(commands);
    installFindAndReplace(workspace, commands);
}

} // namespace surimaru
