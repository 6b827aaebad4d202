#pragma once

class QMenu;

namespace surimaru {

// Where several items of a menu share an access key, pressing the key moves
// the highlight to the next of them without opening or running anything;
// Enter then opens or runs the highlighted item. (Qt would open a submenu at
// once and send the next key press into it.) Disabled items are passed over:
// when only one item with the key is enabled, the key runs or opens it at once.
void cycleSharedAccessKeys(QMenu *menu);

} // namespace surimaru
