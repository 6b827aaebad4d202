#pragma once

class QMenu;
class QMenuBar;

namespace surimaru {

// Where several items of a menu share an access key, pressing the key moves
// the highlight to the next of them without opening or running anything;
// Enter then opens or runs the highlighted item. (Qt would open a submenu at
// once and send the next key press into it.) Disabled items are passed over:
// when only one item with the key is enabled, the key runs or opens it at once.
void cycleSharedAccessKeys(QMenu *menu);

// Where several titles of the menu bar share an access key, Alt+key opens the
// first of them while no menu is open, and moves on to the next while one is.
// Call once the titles are on the bar.
void cycleSharedMenuBarKeys(QMenuBar *bar);

} // namespace surimaru
