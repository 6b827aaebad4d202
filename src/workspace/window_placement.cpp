#include "workspace/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace surimaru {

namespace {

QRect availableArea(const QWidget *window)
{
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen *screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// What the window system adds around the client area; nothing is known
// before the window is first shown on most platforms.
QSize frameMargins(const QWidget *window)
{
    return window->frameGeometry().size() - window->size();
}

} // namespace

QPoint centredOnArea(const QSize &frameSize, const QRect &area)
{
    QRect placed(QPoint(), frameSize);
    placed.moveCenter(area.center());
    // Pull it back inside: first from the right and bottom, then from the
    // left and top, so that a window too large still shows its title bar.
    const int left = std::max(area.left(), std::min(placed.left(), area.right() + 1 - frameSize.width()));
    const int top = std::max(area.top(), std::min(placed.top(), area.bottom() + 1 - frameSize.height()));
    return {left, top};
}

QSize fittedSize(const QSize &designSize, const QSize &frameMargins, const QSize &area)
{
    return designSize.boundedTo(area - frameMargins);
}

namespace {

void fitAndCentre(QWidget *window, const QSize &designSize)
{
    const QRect area = availableArea(window);
    if (area.isEmpty()) {
        window->resize(designSize);
        return;
    }
    const QSize margins = frameMargins(window);
    window->resize(fittedSize(designSize, margins, area.size()));
    // The minimum size of the contents may still be larger than the area.
    window->move(centredOnArea(window->size() + margins, area));
}

// Fits the window again when it is first shown: only then do most platforms
// know the size of its frame.
class FitOnFirstShow : public QObject {
public:
    FitOnFirstShow(QWidget *window, const QSize &designSize)
        : QObject(window)
        , m_designSize(designSize)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            fitAndCentre(static_cast<QWidget *>(watched), m_designSize);
            deleteLater();
        }
        return false;
    }

private:
    QSize m_designSize;
};

} // namespace

void placeResizable(QWidget *window, const QSize &designSize)
{
    fitAndCentre(window, designSize);
    if (!window->isVisible())
        new FitOnFirstShow(window, designSize);
}

void placeFixed(QWidget *window)
{
    const QRect area = availableArea(window);
    if (!area.isEmpty())
        window->move(centredOnArea(window->size() + frameMargins(window), area));
}

} // namespace surimaru
