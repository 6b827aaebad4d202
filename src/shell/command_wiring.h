#pragma once

namespace surimaru {

class MainWindow;

// Connects the menu items of every subsystem to their commands. Runs once,
// while the main window is being built, after its menus exist.
void installCommands(MainWindow &window);

} // namespace surimaru
