#pragma once

#include <QString>
#include <span>

namespace surimaru {

// One entry of a toolbar, listed in display order. A separator has no key,
// tooltip, picture or command.
struct ToolbarEntry {
    const char *key;        // the button's key (its QAction's object name); nullptr for a separator
    const char *tooltip;
    int picture;            // 1-based index into the toolbar's picture list
    const char *command;    // id of the command the button runs (its menu item's name)

    bool isSeparator() const { return key == nullptr; }
};

// A set of 16 by 16 pictures that toolbar entries point into by index.
struct PictureList {
    const char *name;       // "ImageList1" or "ImageTagList"
    int count;
};

// One toolbar: its object name, the picture list its buttons draw from and
// its entries in display order.
struct ToolbarTable {
    const char *name;
    const PictureList *pictures;
    std::span<const ToolbarEntry> entries;
};

// The three toolbars in the order they are stacked under the menu bar:
// Toolbar1, Toolbar3, Toolbar2.
std::span<const ToolbarTable> toolbarTables();

// The table of the toolbar with this object name, or nullptr.
const ToolbarTable *toolbarTable(const QString &toolbarName);

// The entry of this toolbar whose key is exactly key (case counts), or
// nullptr when no button carries it.
const ToolbarEntry *findToolbarEntry(const ToolbarTable &table, const QString &key);

// The two picture lists: ImageList1 (11 pictures, Toolbar1) and ImageTagList
// (52 pictures, shared by Toolbar2 and Toolbar3).
std::span<const PictureList> pictureLists();

// Resource path of picture index (from 1) of a list, e.g.
// ":/toolbar/ImageTagList/14.svg".
QString picturePath(const PictureList &list, int index);

} // namespace surimaru
