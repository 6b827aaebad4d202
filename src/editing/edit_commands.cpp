#include "editing/edit_commands.h"

#include "editing/find_dialogs.h"
#include "workspace/document_window.h"
#include "shell/main_window.h"
#include "workspace/insertion.h"

#include <QAction>
#include <QTextCursor>
#include <algorithm>

namespace surimaru {

QString timestampText(Timestamp kind, const QDateTime &moment)
{
    switch (kind) {
    case Timestamp::Time: return moment.toString(QStringLiteral("HH:mm:ss"));
    case Timestamp::Date: return moment.toString(QStringLiteral("yyyy/MM/dd"));
    case Timestamp::DateAndTime: return moment.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    }
    return {};
}

TextChange differingPart(const QString &before, const QString &after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    // Never split a surrogate pair.
    if (prefix > 0 && before[prefix - 1].isHighSurrogate())
        --prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    if (suffix > 0 && before[before.size() - suffix].isLowSurrogate())
        --suffix;
    return {prefix, before.size() - prefix - suffix, after.size() - prefix - suffix};
}

void replaceDifferingPart(DocumentWindow *document, QTextCursor &cursor, const QString &text)
{
    const TextChange change = differingPart(document->text(), text);
    cursor.setPosition(int(change.start));
    cursor.setPosition(int(change.start + change.removed), QTextCursor::KeepAnchor);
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
    cursor.setPosition(0);
    editor->setTextCursor(cursor);
    // Setting the text is a change even when nothing differs (an empty text
    // set again raises no change of the control).
    document->setChanged(true);
    workspace.setModifiedPanel(modifiedMarker());
    return true;
}

EditCommands::EditCommands(MainWindow &window)
    : QObject(&window)
    , m_window(window)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("EditCommands"));
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"EditUndo", [this] { undo(); }},
        {"EditCut", [this] { cut(); }},
        {"EditCopy", [this] { copy(); }},
        {"EditPaste", [this] { paste(); }},
        {"EditDelete", [this] { deleteSelection(); }},
        {"EditAll", [this] { selectAll(); }},
        {"EditTimeTime", [this] { insertTimestamp(Timestamp::Time); }},
        {"EditTimeDay", [this] { insertTimestamp(Timestamp::Date); }},
        {"EditTimeDate", [this] { insertTimestamp(Timestamp::DateAndTime); }},
        {"EditBig", [this] { toUpperCase(); }},
        {"EditSmall", [this] { toLowerCase(); }},
    };
    for (const auto &[name, run] : commands)
        connect(window.command(QString::fromLatin1(name)), &QAction::triggered, this, run);
}

void EditCommands::undo()
{
    if (DocumentWindow *document = m_window.activeDocument()) {
        document->textControl()->setFocus();
        document->textControl()->undo();
    }
}

void EditCommands::cut()
{
    if (DocumentWindow *document = m_window.activeDocument())
        document->textControl()->cut();
}

void EditCommands::copy()
{
    if (DocumentWindow *document = m_window.activeDocument())
        document->textControl()->copy();
}

void EditCommands::paste()
{
    DocumentWindow *document = m_window.activeDocument();
    // An empty or ownerless clipboard pastes nothing.
    if (document && document->textControl()->canPaste())
        document->textControl()->paste();
}

void EditCommands::deleteSelection()
{
    DocumentWindow *document = m_window.activeDocument();
    if (!document)
        return;
    QTextCursor cursor = document->textControl()->textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.removeSelectedText();
    document->textControl()->setTextCursor(cursor);
}

void EditCommands::selectAll()
{
    if (DocumentWindow *document = m_window.activeDocument())
        document->textControl()->selectAll();
}

void EditCommands::insertTimestamp(Timestamp kind)
{
    insertAtCaret(m_window, timestampText(kind, m_clock()));
}

void EditCommands::toUpperCase()
{
    if (const DocumentWindow *document = m_window.activeDocument())
        replaceWholeText(m_window, document->text().toUpper());
}

void EditCommands::toLowerCase()
{
    if (const DocumentWindow *document = m_window.activeDocument())
        replaceWholeText(m_window, document->text().toLower());
}

void installEditCommands(MainWindow &window)
{
    new EditCommands(window);
    installFindAndReplace(window);
}

} // namespace surimaru
