#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace surimaru::bench {

// Measures the longest stretch between two turns of the event loop: the
// longest time the window could not repaint.
class PauseMeter {
public:
    PauseMeter()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceLast.restart());
        });
        m_sinceLast.start();
        m_timer.start();
    }
    qint64 longest() { return std::max(m_longest, m_sinceLast.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_longest = 0;
};

} // namespace surimaru::bench
