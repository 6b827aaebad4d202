#pragma once

#include "workspace/progress_indicator.h"

#include <QList>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace surimaru::testing {

// Watches a long command from inside it, as a user looking at the window
// would: a timer that ticks only while the command lets the event loop run,
// the progress that each indicator reports, and (when asked) a click on
// キャンセル once the dialog is on screen and the work has come far enough.
class WorkWatcher : public QObject {
    Q_OBJECT
public:
    // cancelFrom: the progress from which キャンセル is clicked; -1 never.
    explicit WorkWatcher(QWidget *window, int cancelFrom = -1);

    int ticks = 0;
    QList<int> progress;          // every value reported, in order
    int indicatorsSeen = 0;
    bool dialogSeen = false;      // a progress dialog was on screen
    bool cancelClicked = false;

    // Whether the reported values never go back.
    bool progressOnlyRises() const;

private:
    void tick();

    QWidget *m_window;
    int m_cancelFrom;
    QTimer m_timer;
    QPointer<ProgressIndicator> m_watched;
};

} // namespace surimaru::testing
