#pragma once

namespace surimaru {

class MainWindow;

// Sets every element that the command state controls to its value for the
// document-open (open = true) or no-document state. Elements that do not
// exist yet (toolbars) are passed over.
void applyCommandState(MainWindow &window, bool open);

} // namespace surimaru
