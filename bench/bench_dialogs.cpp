// Opening the font dialog, which lists every installed font family, beside
// opening the marquee dialog, the largest dialog without such a list, in the
// same run.
#include "dialogs/blocks/block_dialogs.h"
#include "workspace/pick_color.h"
#include "dialogs/fonts/font_dialogs.h"
#include "workspace/document_window.h"
#include "shell/main_window.h"
#include "workspace/system_dialogs.h"
#include "gui_benchmarks.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

using namespace surimaru;

namespace {

// Makes, shows and destroys one dialog per iteration, owned by a main window.
void openAndClose(benchmark::State &state, const std::function<QDialog *(MainWindow &)> &make)
{
    QtSystemDialogs dialogs;
    QTemporaryDir folder;
    MainWindowOptions options;
    options.settingsFile = folder.filePath(QStringLiteral("Data.ini"));
    MainWindow window(dialogs, options);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        QDialog *dialog = make(window);
        dialog->show();
        QApplication::processEvents();
        delete dialog;
    }
    for (DocumentWindow *document : window.documents())
        document->closeWithoutAsking();
}

void BM_FontDialogOpened(benchmark::State &state)
{
    ColorDialogState colors;
    openAndClose(state, [&colors](MainWindow &window) { return new FontDialog(window, colors); });
    state.SetLabel(QStringLiteral("%1 font families").arg(displayFontNames().size()).toStdString());
}

void BM_MarqueeDialogOpened(benchmark::State &state)
{
    ColorDialogState colors;
    openAndClose(state, [&colors](MainWindow &window) { return new MarqueeDialog(window, colors); });
}

void BM_FontNamesListed(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(displayFontNames());
}

} // namespace

BENCHMARK(BM_FontDialogOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarqueeDialogOpened)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontNamesListed)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return surimaru::bench::runGuiBenchmarks(argc, argv);
}
