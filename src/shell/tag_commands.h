#pragma once

namespace surimaru {

class MainWindow;

// Connects the Tag menu: the fixed tags, the color submenu and the tag
// dialogs. The color commands come first: several dialogs share their
// color dialog.
void installTagCommands(MainWindow &window);

} // namespace surimaru
