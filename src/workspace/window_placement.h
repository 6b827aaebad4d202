#pragma once

#include <QRect>

class QWidget;

namespace surimaru {

// Where a top-level window goes on its screen: centred on the screen's
// available area, and never with an edge beyond it where it fits. A window
// larger than the area keeps its top left corner on it.
QPoint centredOnArea(const QSize &frameSize, const QRect &area);

// The design size where the area holds it (with room for the window frame),
// otherwise as much of it as fits.
QSize fittedSize(const QSize &designSize, const QSize &frameMargins, const QSize &area);

// Shows a resizable window in its design size when that fits the screen,
// smaller when it does not, centred and on the screen.
void placeResizable(QWidget *window, const QSize &designSize);

// Centres a window whose size is fixed on its screen, keeping it on screen.
void placeFixed(QWidget *window);

} // namespace surimaru
