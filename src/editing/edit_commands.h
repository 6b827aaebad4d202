#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

namespace surimaru {

class DocumentWindow;
class MainWindow;
class Workspace;

// The three timestamp commands of the Edit menu.
enum class Timestamp { Time, Date, DateAndTime };

// "02:55:48", "1999/11/25" or "1999/11/25 02:55:48" for the given moment.
QString timestampText(Timestamp kind, const QDateTime &moment);

// Undo, clipboard, select-all, timestamp and case commands of the Edit menu,
// each on the active document's text control.
class EditCommands : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit EditCommands(MainWindow &window);

    // Where the timestamps take the local date and time from.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    void undo();
    void cut();
    void copy();
    void paste();
    // Removes the selection without touching the clipboard; nothing else.
    void deleteSelection();
    void selectAll();
    void insertTimestamp(Timestamp kind);
    void toUpperCase();
    void toLowerCase();

private:
    MainWindow &m_window;
    Clock m_clock;
};

// Connects the Edit menu: the commands above and the find and replace dialogs.
void installEditCommands(MainWindow &window);

} // namespace surimaru
