#pragma once

#include <QStringList>
#include <span>

namespace surimaru {

class MainWindow;

// How an element follows the command state.
enum class CommandStateControl {
    ItemEnabled,        // a menu item (a registered command): enabled / disabled
    MenuShown,          // a menu: shown / hidden
    MenuShownEnabled,   // a menu: shown and enabled / hidden
    ToolbarButton,      // one button of a toolbar ("Toolbar1/Save")
    WholeToolbar,       // a toolbar with every button
};

// One element that follows the command state. Its value is "on" in the
// document-open state and "off" in the no-document state.
struct CommandStateRow {
    const char *element;
    CommandStateControl control;
};

// The elements the command state controls.
std::span<const CommandStateRow> commandStateTable();

// Sets every element that the command state controls to its value for the
// document-open (open = true) or no-document state.
void applyCommandState(MainWindow &window, bool open);

// The elements of rows that the window lacks: a menu item that runs no
// registered command, a menu, a toolbar or a toolbar button it does not have.
QStringList missingCommandStateElements(const MainWindow &window, std::span<const CommandStateRow> rows);

} // namespace surimaru
