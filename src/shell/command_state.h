#pragma once

class QAction;
class QWidget;

namespace surimaru {

class MainWindow;

// Sets every element that the command state controls to its value for the
// document-open (open = true) or no-document state. Elements that do not
// exist yet (toolbars) are passed over.
void applyCommandState(MainWindow &window, bool open);

// Makes a shortcut act only while its item and every menu above it are
// visible and enabled: Qt would otherwise fire the shortcut of an item inside
// a hidden menu.
void guardShortcuts(MainWindow &window);

// Whether the item could be chosen from the menu bar now.
bool isReachableFromMenuBar(const QAction *action);

} // namespace surimaru
