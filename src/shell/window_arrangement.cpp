#include "shell/window_arrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace surimaru {

namespace {

// The windows that tiling places: every shown one that is not minimised, in
// the order they were opened. Maximised ones are brought back first.
QList<QMdiSubWindow *> tileableWindows(QMdiArea *area)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isHidden() || window->isMinimized())
            continue;
        if (window->isMaximized())
            window->showNormal();
        windows << window;
    }
    return windows;
}

// Splits `length` into `count` bands whose sizes differ by at most one pixel.
int bandStart(int length, int count, int index)
{
    return int(qint64(length) * index / count);
}

enum class Direction { Rows, Columns };

void tile(QMdiArea *area, Direction direction)
{
    const QList<QMdiSubWindow *> windows = tileableWindows(area);
    if (windows.isEmpty())
        return;
    const QRect client = area->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QRect band;
        if (direction == Direction::Rows) {
            const int top = bandStart(client.height(), count, i);
            const int bottom = bandStart(client.height(), count, i + 1);
            band = QRect(0, top, client.width(), bottom - top);
        } else {
            const int left = bandStart(client.width(), count, i);
            const int right = bandStart(client.width(), count, i + 1);
            band = QRect(left, 0, right - left, client.height());
        }
        windows[i]->setGeometry(band);
    }
}

} // namespace

void tileHorizontally(QMdiArea *area)
{
    tile(area, Direction::Rows);
}

void tileVertically(QMdiArea *area)
{
    tile(area, Direction::Columns);
}

void arrangeIcons(QMdiArea *area)
{
    const QRect client = area->viewport()->rect();
    int x = 0;
    int y = client.height();
    int rowHeight = 0;
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isHidden() || !window->isMinimized())
            continue;
        const QSize size = window->size();
        if (x > 0 && x + size.width() > client.width()) {
            // The row is full: start another above it.
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        window->move(x, y - size.height());
        x += size.width();
    }
}

} // namespace surimaru
