#pragma once

#include <QStringList>

namespace surimaru {

class MainWindow;

// Has every family of commands register its commands with the main window's
// registry, handing each what it needs. Runs once, while the main window is
// being built, after its menus exist.
void installCommands(MainWindow &window);

// Every name in the menu, toolbar and command-state tables that does not
// reach a registered command (or an element the window has). Empty in a
// program built right.
QStringList unknownCommandNames(const MainWindow &window);

} // namespace surimaru
