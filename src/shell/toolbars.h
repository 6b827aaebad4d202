#pragma once

#include <QString>

namespace surimaru {

class MainWindow;
struct ToolbarTable;

// Builds Toolbar1, Toolbar3 and Toolbar2 under the menu bar, one full-width
// row each, and connects each to its click handler.
void installToolbars(MainWindow &window);

// The click handler of a toolbar: runs the command of the menu item that the
// key maps to in this toolbar, whether or not that item is enabled or visible
// at the moment. A key that no button of the toolbar carries does nothing
// (returns false).
bool runToolbarKey(MainWindow &window, const ToolbarTable &table, const QString &key);

} // namespace surimaru
