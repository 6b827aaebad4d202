#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPlainTextEdit>
#include <QWidget>

namespace surimaru::bench {

// Notes each paint of the watched widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Runs the event loop until the watched widget has been painted, or for
// `limitMs` at most.
inline void untilPainted(PaintWatch &watch, qint64 limitMs = 2000)
{
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < limitMs)
        QApplication::processEvents();
}

// Types "a" at the editor's caret; the milliseconds from the key to the
// repaint of the editor.
inline double keyToRepaintMs(QPlainTextEdit *editor)
{
    PaintWatch watch(editor->viewport());
    QElapsedTimer timer;
    timer.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(editor, &press);
    untilPainted(watch);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace surimaru::bench
