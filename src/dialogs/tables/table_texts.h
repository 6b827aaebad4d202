#pragma once

#include <QString>

namespace surimaru {

// The fields of the table dialog Form12, as typed or chosen.
struct TableFields {
    QString align;
    QString border;
    bool withBackground = false;
    QString background;
    bool withBorderColor = false;
    QString borderColor;
};

// The fields of the row and cell dialogs Form13 and Form14.
struct RowCellFields {
    QString align;
    QString valign;
    bool withBackground = false;
    QString background;
};

// The opening tag, an empty line and the closing tag. Values are written as
// they stand; a color is written only when its box is checked.
QString tableText(const TableFields &fields);
QString rowText(const RowCellFields &fields);
QString cellText(const RowCellFields &fields);

} // namespace surimaru
