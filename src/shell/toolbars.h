#pragma once

#include <QStringList>
#include <span>

namespace surimaru {

class CommandRegistry;
class MainWindow;
struct ToolbarTable;

// Builds Toolbar1, Toolbar3 and Toolbar2 under the menu bar, one full-width
// row each, and connects each to its click handler.
void installToolbars(MainWindow &window);

// The click handler of a toolbar: runs the command that the key maps to in
// this toolbar, whether or not its menu item is enabled or visible at the
// moment. A key that no button of the toolbar carries does nothing (returns
// false).
bool runToolbarKey(CommandRegistry &commands, const ToolbarTable &table, const QString &key);

// The commands named by toolbar rows that the registry does not know, as
// "Toolbar2/Bold: TagBold".
QStringList unregisteredToolbarCommands(const CommandRegistry &commands, std::span<const ToolbarTable> tables);

} // namespace surimaru
