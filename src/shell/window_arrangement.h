#pragma once

class QMdiArea;

namespace surimaru {

// Each window as wide as the client area, stacked one above the other.
void tileHorizontally(QMdiArea *area);
// Each window as high as the client area, side by side.
void tileVertically(QMdiArea *area);
// Minimised windows lined up along the bottom of the client area.
void arrangeIcons(QMdiArea *area);

} // namespace surimaru
