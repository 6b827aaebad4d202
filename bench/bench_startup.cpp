// Building and showing the main window with its first document, beside a bare
// QMainWindow holding one QPlainTextEdit.
#include "workspace/document_window.h"
#include "shell/main_window.h"
#include "workspace/system_dialogs.h"
#include "gui_benchmarks.h"

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindowShown)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return surimaru::bench::runGuiBenchmarks(argc, argv);
}
