// Page layout of large documents against one measurement of the whole text
// in the same font (QFontMetricsF::horizontalAdvance), the least any layout
// that looks at every character has to do.

#include "printing/page_layout.h"
#include "printing/print_device.h"
#include "printing/print_text_layer.h"
#include "shell/application.h"
#include "gui_benchmarks.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QStringList>
#include <benchmark/benchmark.h>

using namespace surimaru;

namespace {

// The printer and the document font as a print job sees them.
struct PrintSetting {
    QPrinter printer{QPrinter::HighResolution};
    QFont font{QStringLiteral("ＭＳ ゴシック"), 12};
    // Members are initialised in declaration order. measure needs font and printer, and metrics
    // needs measure, so this order must be kept.
    FontTextMeasure measure{font, &printer};
    // The page metrics come from one line height and the printable page size in millimetres.
    PageMetrics metrics = *PageMetrics::forPrintableArea(measure.lineHeight(),
                                                         printer.pageRect(QPrinter::Millimeter).size());
    PrintSetting() { printer.setOutputFormat(QPrinter::PdfFormat); }

    // Built once, on first use, and shared, so setting up the printer and font stays out of every
    // timing. An output file name set by one benchmark stays on the printer for the next.
    static PrintSetting &instance()
    {
        static PrintSetting setting;
        return setting;
    }
};

// Produces 10,000 table rows joined by LF: 9,999 line breaks and none at the end.
QString tenThousandLines()
{
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines << QStringLiteral("<tr><td class=\"cell\">項目%1</td><td>説明の文です。</td></tr>").arg(i);
    return lines.join(u'\n');
}

// The piece is 15 characters. 1,000,000 / 15 + 1 = 66,667 copies make 1,000,005 characters, and
// left() cuts this to exactly 1,000,000 with no line break.
QString megabyteLine()
{
    const QString piece = QStringLiteral("<td>ながい行です</td>");
    return piece.repeated(1'000'000 / piece.size() + 1).left(1'000'000);
}

// Each iteration lays out into a fresh recorder, and the page count of the last iteration is
// reported. Counting characters as items puts the rate on the same scale as measureWhole.
void layOut(benchmark::State &state, const QString &text)
{
    PrintSetting &setting = PrintSetting::instance();
    const PrintSource source{QStringLiteral("無題0"), text, QStringLiteral("2026/12/13")};
    qsizetype pages = 0;
    for (auto _ : state) {
        PageRecorder recorder;
        layOutDocument(source, setting.metrics, setting.measure, recorder);
        pages = recorder.pages().size();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = double(pages);
    state.SetItemsProcessed(state.iterations() * text.size());
}

void measureWhole(benchmark::State &state, const QString &text)
{
    PrintSetting &setting = PrintSetting::instance();
    // The metrics are built before the loop, with the printer as paint device, so only
    // horizontalAdvance over the whole text is timed.
    const QFontMetricsF metrics(setting.font, &setting.printer);
    for (auto _ : state)
        benchmark::DoNotOptimize(metrics.horizontalAdvance(text));
    state.SetItemsProcessed(state.iterations() * text.size());
}

// Drawing laid-out pages into a PDF file: the part of a job that runs after
// the stop button can no longer be pressed.
void printToPdf(benchmark::State &state, const QString &text)
{
    PrintSetting &setting = PrintSetting::instance();
    const PrintSource source{QStringLiteral("無題0"), text, QStringLiteral("2026/12/13")};
    // Layout runs once, untimed. Each iteration only replays the recorded pages through a new
    // painter, and end() completes the PDF.
    PageRecorder recorder;
    layOutDocument(source, setting.metrics, setting.measure, recorder);
    // The folder is removed when the function returns, but the file name stays set on the shared
    // printer.
    QTemporaryDir folder;
    setting.printer.setOutputFileName(folder.filePath(QStringLiteral("bench.pdf")));
    for (auto _ : state) {
        QPainter painter(&setting.printer);
        PainterCanvas canvas(painter, setting.printer, setting.font);
        recorder.replay(canvas);
        painter.end();
    }
    state.counters["pages"] = double(recorder.pages().size());
}

// Putting the printed kanji back into the text layer of the PDF that
// BM_PrintToPdf_TenThousandLines draws (項目, 説明, 文 come out as radicals).
void BM_RestoreTextLayer_TenThousandLines(benchmark::State &state)
{
    // The PDF is laid out, drawn and read back once, untimed. The loop times only
    // restoredPdfTextLayer on those bytes and the characters the canvas recorded while drawing.
    PrintSetting &setting = PrintSetting::instance();
    const PrintSource source{QStringLiteral("無題0"), tenThousandLines(), QStringLiteral("2026/12/13")};
    PageRecorder recorder;
    layOutDocument(source, setting.metrics, setting.measure, recorder);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.pdf"));
    setting.printer.setOutputFileName(path);
    QPainter painter(&setting.printer);
    PainterCanvas canvas(painter, setting.printer, setting.font);
    recorder.replay(canvas);
    painter.end();
    QFile file(path);
    // Without the file, the benchmark is marked as failed and returns before its loop.
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no PDF");
        return;
    }
    const QByteArray pdf = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(restoredPdfTextLayer(pdf, canvas.printedCharacters()));
    state.counters["bytes"] = double(pdf.size());
}

void BM_LayOut_TenThousandLines(benchmark::State &state)
{
    layOut(state, tenThousandLines());
}

void BM_Baseline_HorizontalAdvance_TenThousandLines(benchmark::State &state)
{
    measureWhole(state, tenThousandLines());
}

void BM_PrintToPdf_TenThousandLines(benchmark::State &state)
{
    printToPdf(state, tenThousandLines());
}

void BM_LayOut_MegabyteLine(benchmark::State &state)
{
    layOut(state, megabyteLine());
}

void BM_Baseline_HorizontalAdvance_MegabyteLine(benchmark::State &state)
{
    measureWhole(state, megabyteLine());
}

} // namespace

// No iteration count is fixed here, so the library chooses how many runs each benchmark gets.
BENCHMARK(BM_LayOut_TenThousandLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_HorizontalAdvance_TenThousandLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintToPdf_TenThousandLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreTextLayer_TenThousandLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOut_MegabyteLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_HorizontalAdvance_MegabyteLine)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The callback sets up the application's Japanese environment through the program's own setup
    // function.
    return surimaru::bench::runGuiBenchmarks(
        argc, argv, [](QApplication &app) { surimaru::setUpJapaneseEnvironment(app); });
}
