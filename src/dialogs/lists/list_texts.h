#pragma once

#include <QString>

namespace surimaru {

// The fields of the list dialogs Form4 (UL) and Form21 (OL).
struct ListFields {
    QString type;     // the value of the type attribute
    int items = 1;    // how many empty items
};

// The opening tag with its type, the empty items, each on a line of its
// own, and the closing tag, after which no line break follows.
QString unorderedListText(const ListFields &fields);
QString orderedListText(const ListFields &fields);

// count empty items, each followed by a line break: what Form31 adds.
QString listItemsText(int count);

} // namespace surimaru
