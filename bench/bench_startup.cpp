// Building and showing the main window with its first document, beside a bare
// QMainWindow holding one QPlainTextEdit: in this process, and as a whole
// start on X11 (the program itself and a bare window program, each from its
// start until its first window is mapped; needs DISPLAY, for example under
// xvfb-run).
#include "workspace/document_window.h"
#include "shell/main_window.h"
#include "workspace/system_dialogs.h"
#include "gui_benchmarks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <benchmark/benchmark.h>
#include <cstring>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

using namespace surimaru;

namespace {

void BM_MainWindowShown(benchmark::State &state)
{
    QtSystemDialogs dialogs;
    QTemporaryDir folder;
    MainWindowOptions options;
    options.settingsFile = folder.filePath(QStringLiteral("Data.ini"));
    for (auto _ : state) {
        MainWindow window(dialogs, options);
        window.show();
        QApplication::processEvents();
        state.PauseTiming();
        for (DocumentWindow *document : window.documents())
            document->closeWithoutAsking();
        state.ResumeTiming();
    }
}

void BM_BareWindowShown(benchmark::State &state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.setCentralWidget(new QPlainTextEdit);
        window.show();
        QApplication::processEvents();
    }
}

constexpr char kBareWindowOption[] = "--bare-window";

// The floor: a program that shows a QMainWindow with one QPlainTextEdit.
int runBareWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit);
    window.show();
    return app.exec();
}

// Watches the X server's root window for top-level windows being mapped.
class MapWatch {
public:
    MapWatch()
        : m_connection(xcb_connect(nullptr, nullptr), xcb_disconnect)
    {
        if (xcb_connection_has_error(m_connection.get()))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection.get(), m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection.get());
    }
    bool connected() const { return m_root != 0; }

    // Waits until a window is mapped on the root window; false when the
    // connection breaks first.
    bool waitForMap()
    {
        while (xcb_generic_event_t *event = xcb_wait_for_event(m_connection.get())) {
            const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
            std::free(event);
            if (mapped)
                return true;
        }
        return false;
    }

    // Throws away what the windows of an ended run left to read.
    void forgetEvents()
    {
        // A round trip: every event sent before it has arrived after it.
        std::free(xcb_get_input_focus_reply(m_connection.get(), xcb_get_input_focus(m_connection.get()), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection.get()))
            std::free(event);
    }

private:
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> m_connection;
    xcb_window_t m_root = 0;
};

// Milliseconds from starting the process until its first window is mapped;
// the process is ended right after. Negative when no window came.
double startUntilMapped(MapWatch &watch, const QProcessEnvironment &environment, const QString &program,
                        const QStringList &arguments)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    if (!child.waitForStarted(10000) || !watch.waitForMap())
        return -1;
    const double ms = clock.nsecsElapsed() / 1e6;
    child.kill();
    child.waitForFinished(10000);
    watch.forgetEvents();
    return ms;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The program and the bare window program started in turn, so that both
// meet the same load; the time of an iteration is the program's.
void BM_StartUpOnX11(benchmark::State &state)
{
    // One connection for the whole run: Xvfb starts afresh when its last
    // client leaves, and a connection made meanwhile fails.
    MapWatch watch;
    if (qEnvironmentVariableIsEmpty("DISPLAY") || !watch.connected()) {
        state.SkipWithError("needs an X display (DISPLAY)");
        return;
    }
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Its own settings, recovery files and instance lock, left from no earlier run.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../surimaru");
    const QString bare = QCoreApplication::applicationFilePath();
    std::vector<double> programMs;
    std::vector<double> bareMs;
    for (auto _ : state) {
        const double programTime = startUntilMapped(watch, environment, program, {});
        const double bareTime = startUntilMapped(watch, environment, bare, {QString::fromLatin1(kBareWindowOption)});
        if (programTime < 0 || bareTime < 0) {
            state.SkipWithError("no window was mapped");
            return;
        }
        state.SetIterationTime(programTime / 1000);
        programMs.push_back(programTime);
        bareMs.push_back(bareTime);
    }
    state.counters["program_median_ms"] = median(programMs);
    state.counters["bare_median_ms"] = median(bareMs);
    state.counters["ratio"] = median(programMs) / median(bareMs);
}

} // namespace

BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpOnX11)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], kBareWindowOption) == 0)
        return runBareWindow(argc, argv);
    return surimaru::bench::runGuiBenchmarks(argc, argv);
}
