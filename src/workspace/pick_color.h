#pragma once

#include <QColor>
#include <optional>

class QWidget;

namespace surimaru {

class SystemDialogs;

// What a color-selection dialog remembers between showings: the color chosen
// last, and whether the next showing starts at it (off until the first
// color has been chosen).
struct ColorDialogState {
    QColor current = Qt::black;
    bool startAtCurrent = false;
};

// PickColor: shows the color dialog modally. A cancel returns nothing and
// leaves the state alone; a chosen color becomes the current one and makes
// every later showing start at it.
std::optional<QColor> pickColor(SystemDialogs &dialogs, QWidget *parent, ColorDialogState &state);

} // namespace surimaru
