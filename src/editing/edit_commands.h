#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

namespace surimaru {

class DocumentWindow;
class CommandRegistry;
class Workspace;

// The three timestamp commands of the Edit menu.
enum class Timestamp { Time, Date, DateAndTime };

// "02:55:48", "1999/11/25" or "1999/11/25 02:55:48" for the given moment.
QString timestampText(Timestamp kind, const QDateTime &moment);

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
