#pragma once

#include <span>

namespace surimaru {

// One row of the main window's menu tree. Rows are listed in menu order; the
// depth says how far a row is nested (0 = menu bar).
struct MenuEntry {
    enum Kind { Submenu, Command, Separator };
    int depth;
    Kind kind;
    const char *name;       // object name of the QAction (or QMenu)
    const char *caption;    // with its & access key; nullptr for separators
    const char *shortcut;   // portable key sequence text, or nullptr
};

std::span<const MenuEntry> menuTable();

} // namespace surimaru
