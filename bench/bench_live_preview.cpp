// What the live preview costs. Without the panel: a start of the program
// with the preview wired in but not opened, beside the same start without it
// (child processes; time to the first window shown and peak memory). The
// first opening (loading the web engine, first page). With the panel open on
// a 5 MB page: a key press to the repaint of the editor, beside the same
// without the panel, in the same run; and what the GUI thread does when the
// pause comes and the panel renders again.
//
// Run as root, Chromium needs QTWEBENGINE_DISABLE_SANDBOX=1 (set below when
// missing, as the tests' environment does).
#include "gui_benchmarks.h"
#include "sample_page.h"
#include "preview/live_preview.h"
#include "preview/preview_pane.h"
#include "shell/main_window.h"
#include "workspace/document_window.h"
#include "workspace/system_dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace surimaru;

namespace {

constexpr char kChildOption[] = "--start-child=";

const QString &samplePage()
{
    return bench::sampleRows();
}

long peakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

struct Window {
    QTemporaryDir folder;
    QtSystemDialogs dialogs;
    MainWindow window{dialogs, [this] {
                          MainWindowOptions options;
                          options.settingsFile = folder.filePath(QStringLiteral("Data.ini"));
                          options.recoveryFolder = folder.filePath(QStringLiteral("recovery"));
                          options.recentFiles = folder.filePath(QStringLiteral("recent"));
                          return options;
                      }()};
    ~Window()
    {
        for (DocumentWindow *document : window.documents())
            document->closeWithoutAsking();
    }
};

// The child: starts as the program does (with or without the preview wired
// in), shows the window, prints the time since the process began and its
// peak memory, and ends.
int runChild(int argc, char **argv, bool withPreview)
{
    QApplication app(argc, argv);
    Window w;
    std::unique_ptr<LivePreview> preview;
    if (withPreview)
        preview = std::make_unique<LivePreview>(w.window, &w.window, w.window.mdiArea());
    w.window.show();
    QCoreApplication::processEvents();
    std::printf("%ld\n", peakMemoryKb());
    return 0;
}

// Runs the event loop until the panel has finished its next render.
void waitForRender(LivePreview &preview)
{
    QEventLoop loop;
    QObject::connect(&preview, &LivePreview::rendered, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_StartUp(benchmark::State &state, bool withPreview)
{
    std::vector<long> memory;
    std::vector<double> times;
    for (auto _ : state) {
        QProcess child;
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kChildOption) + (withPreview ? u'1' : u'0')});
        child.waitForFinished(60000);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        times.push_back(clock.nsecsElapsed() / 1e6);
        memory.push_back(child.readAllStandardOutput().trimmed().toLong());
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    std::sort(memory.begin(), memory.end());
    state.counters["peak_MB"] = memory[memory.size() / 2] / 1024.0;
}

// Opening the panel for the first time: the plug-in and the web engine load,
// the first page renders.
void BM_FirstOpening(benchmark::State &state)
{
    for (auto _ : state) {
        Window w;
        w.window.activeDocument()->loadText(QStringLiteral("<p>first page</p>"));
        w.window.show();
        QCoreApplication::processEvents();
        LivePreview preview(w.window, &w.window, w.window.mdiArea());
        const long before = residentKb();
        QElapsedTimer clock;
        clock.start();
        preview.show();
        const double opened = clock.nsecsElapsed() / 1e6;
        waitForRender(preview);
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        state.counters["show_call_ms"] = opened;
        state.counters["added_MB"] = (residentKb() - before) / 1024.0;
    }
}

void pressKey(DocumentWindow &document)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(document.textControl(), &press);
    document.textControl()->viewport()->repaint();
}

// Keys typed into the 5 MB page, each to the repaint of the editor. Every
// tenth key comes after a pause longer than the render delay (outside the
// timing), so that the panel renders the page while the next keys come.
void BM_KeyToRepaint(benchmark::State &state, bool panelOpen)
{
    Window w;
    DocumentWindow &document = *w.window.activeDocument();
    document.loadText(samplePage());
    w.window.show();
    LivePreview preview(w.window, &w.window, w.window.mdiArea());
    int renders = 0;
    QObject::connect(&preview, &LivePreview::rendered, [&renders] { ++renders; });
    if (panelOpen) {
        preview.show();
        waitForRender(preview);
    }
    document.textControl()->setFocus();
    std::vector<double> times;
    int key = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        pressKey(document);
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1e3);
        QElapsedTimer pause;
        pause.start();
        const int pauseMs = ++key % 10 == 0 ? LivePreview::kRenderDelayMs + 50 : 30;
        while (pause.elapsed() < pauseMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["max_ms"] = times.back();
    state.counters["renders"] = renders;
}

// What the GUI thread does when the pause comes: take the text and hand it
// to the panel (the page itself renders in the web engine's own process).
void BM_RenderStart(benchmark::State &state)
{
    Window w;
    DocumentWindow &document = *w.window.activeDocument();
    document.loadText(samplePage());
    w.window.show();
    LivePreview preview(w.window, &w.window, w.window.mdiArea());
    preview.show();
    waitForRender(preview);
    for (auto _ : state) {
        preview.pane()->render(document.text(), QUrl(), QStringLiteral("UTF-8"));
        state.PauseTiming();
        waitForRender(preview);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_StartUp, today, false)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, with_live_preview_not_opened, true)
    ->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpening)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyToRepaint, no_panel, false)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyToRepaint, panel_open, true)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderStart)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strncmp(argv[1], kChildOption, std::strlen(kChildOption)) == 0)
        return runChild(argc, argv, argv[1][std::strlen(kChildOption)] == '1');
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return surimaru::bench::runGuiBenchmarks(argc, argv);
}
