/*
 * Polls a window every 10 ms for a ProgressIndicator and appends each percent it sends to
 * progress. It counts the distinct indicators it sees and notes whether a progress dialog was
 * shown. Given a threshold, it clicks the dialog's cancel button once, after the recorded progress
 * reaches that threshold.
 */
#include "work_watcher.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace surimaru::testing {

WorkWatcher::WorkWatcher(QWidget *window, int cancelFrom)
    : m_window(window)
    , m_cancelFrom(cancelFrom)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &WorkWatcher::tick);
    m_timer.start();
}

bool WorkWatcher::progressOnlyRises() const
{
    // is_sorted accepts equal neighbours, so a repeated percent still counts as rising.
    return std::is_sorted(progress.cbegin(), progress.cend());
}

void WorkWatcher::tick()
{
    ++ticks;
    auto *indicator = m_window->findChild<ProgressIndicator *>();
    if (!indicator)
        return;
    // A different indicator object is counted and connected once, so its signals are never
    // recorded twice.
    if (indicator != m_watched) {
        m_watched = indicator;
        ++indicatorsSeen;
        connect(indicator, &ProgressIndicator::progressed, this, [this](int percent) { progress.append(percent); });
    }
    QProgressDialog *dialog = indicator->dialog();
    if (!dialog->isVisible())
        return;
    dialogSeen = true;
    const int reached = progress.isEmpty() ? 0 : progress.last();
    // A negative cancelFrom never cancels, and after one click no further click is made.
    if (m_cancelFrom < 0 || cancelClicked || reached < m_cancelFrom)
        return;
    auto *cancel = dialog->findChild<QPushButton *>();
    if (!cancel || cancel->text() != QStringLiteral("キャンセル"))
        return;
    cancelClicked = true;
    QTest::mouseClick(cancel, Qt::LeftButton);
}

} // namespace surimaru::testing
