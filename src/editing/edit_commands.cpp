#include "editing/edit_commands.h"

#include "editing/find_dialogs.h"
#include "workspace/document_edits.h"
#include "workspace/document_window.h"
#include "shell/main_window.h"
#include "workspace/insertion.h"

#include <QAction>
#include <QTextCursor>
#include <utility>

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
