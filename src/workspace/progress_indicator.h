#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>
#include <atomic>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace surimaru {

// Files from this size on are opened and saved with progress shown: reading,
// decoding and loading a 20 MB page takes about a second.
inline constexpr qint64 kLargeFileBytes = 20'000'000;
// Texts from this length on are saved and replaced with progress shown: they
// take 20 MB of memory, and their bytes on disk about as much or more.
inline constexpr qsizetype kLargeTextLength = 10'000'000;

inline bool isLargeText(const QString &text)
{
    return text.size() >= kLargeTextLength;
}

// Told by a piece of work how far it has come (0 to 100); answers false once
// the user has asked it to stop.
using ReportProgress = std::function<bool(int percent)>;

// Progress of a long piece of work (opening or saving a large file, a large
// replacement) that the window stays alive through: a small modal dialog with
// a キャンセル button, which appears only when the work lasts long enough to
// be noticed. Until it appears, the window repaints but keyboard and mouse
// wait; once it is there, it keeps them off the rest of the program.
// QProgressDialog decides when to appear; this adds the event processing
// between steps and running a step on a worker thread.
class ProgressIndicator : public QObject {
    Q_OBJECT
public:
    // How long the work must last before the dialog appears.
    static constexpr int kShowAfterMs = 500;

    enum class Cancel { Offered, NotOffered };

    ProgressIndicator(QWidget *owner, const QString &title, const QString &label,
                      Cancel cancel = Cancel::Offered);
    ~ProgressIndicator() override;

    // Shows how far the work has come and lets the window repaint and the
    // キャンセル button be pressed. Returns false once it was pressed.
    bool advance(int percent);
    bool isCancelled() const { return m_stop->load(); }

    // Runs work on a worker thread and returns what it returns. Meanwhile the
    // window stays alive and the work's reports move the progress between
    // `from` and `to` percent. キャンセル only asks the work to stop (its
    // reports then answer false); the result is always the work's own, so
    // that the caller learns what really happened.
    template <typename Work>
    auto runInWorker(Work work, int from = 0, int to = 100) -> decltype(work(ReportProgress{}));

    // The dialog, for tests that press its button.
    QProgressDialog *dialog() const { return m_dialog; }

signals:
    // The share of the work done, each time it moves.
    void progressed(int percent);

private:
    void show(int percent);
    // Handles the events that are waiting (waiting for one when asked).
    void keepWindowAlive(bool waitForEvents);

    QProgressDialog *m_dialog;
    int m_shown = -1;
    // Shared with the worker, which may outlive a cancelled indicator's
    // wait only by as long as its current step takes.
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
};

template <typename Work>
auto ProgressIndicator::runInWorker(Work work, int from, int to) -> decltype(work(ReportProgress{}))
{
    using Result = decltype(work(ReportProgress{}));
    QFuture<Result> future = QtConcurrent::run(
        [work = std::move(work), stop = m_stop](QPromise<Result> &promise) {
            promise.setProgressRange(0, 100);
            promise.addResult(work([&promise, stop](int percent) {
                promise.setProgressValue(percent);
                return !stop->load();
            }));
        });
    QFutureWatcher<Result> watcher;
    connect(&watcher, &QFutureWatcherBase::progressValueChanged, this,
            [this, from, to](int percent) { show(from + (to - from) * percent / 100); });
    watcher.setFuture(future);
    // The watcher's own events (progress, finished) wake the wait.
    while (!watcher.isFinished())
        keepWindowAlive(true);
    show(to);
    return future.result();
}

} // namespace surimaru
