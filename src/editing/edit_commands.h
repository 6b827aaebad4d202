#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

class QTextCursor;

namespace surimaru {

class DocumentWindow;
class CommandRegistry;
class Workspace;

// The three timestamp commands of the Edit menu.
enum class Timestamp { Time, Date, DateAndTime };

// "02:55:48", "1999/11/25" or "1999/11/25 02:55:48" for the given moment.
QString timestampText(Timestamp kind, const QDateTime &moment);

// The part of a text that an edit changes: from start, removed characters
// of the old text give way to inserted characters of the new one.
struct TextChange {
    qsizetype start;
    qsizetype removed;
    qsizetype inserted;
    bool operator==(const TextChange &) const = default;
};

// The smallest change that turns before into after, by what the two share
// at their start and their end.
TextChange differingPart(const QString &before, const QString &after);

// Inside an edit block the caller opened on cursor, turns the document's
// text into text by replacing only the part that differs: one replacement
// in a long text stays a small edit, and the undo history is kept (unlike
// setPlainText, which resets it).
void replaceDifferingPart(DocumentWindow *document, QTextCursor &cursor, const QString &text);

// Sets the whole text of the active document as one edit (one Undo brings
// the old text back). The caret goes to the start and the document counts as
// modified, even when the text stays the same. Returns false without a
// document.
bool replaceWholeText(Workspace &workspace, const QString &text);

// Undo, clipboard, select-all, timestamp and case commands of the Edit menu,
// each on the active document's text control. The object keeps only the
// clock the timestamps read.
class EditCommands : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    EditCommands(Workspace &workspace, QObject *parent);

    // Where the timestamps take the local date and time from.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Registers the commands above with the registry.
    void registerCommands(CommandRegistry &commands);

private:
    void insertTimestamp(Timestamp kind);

    Workspace &m_workspace;
    Clock m_clock;
};

// Registers the Edit menu's commands: the ones above and the find and
// replace dialogs.
void installEditCommands(Workspace &workspace, CommandRegistry &commands);

} // namespace surimaru
