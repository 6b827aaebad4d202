// Opening, saving and replacing in a 53 MB HTML page: the blocking way (one
// call, the window frozen throughout) beside the way the commands take now
// (worker thread and slices, with progress). "longest_pause_ms" is the
// longest time the event loop did not turn, i.e. the window could not repaint.
#include "workspace/document_edits.h"
#include "workspace/replace_in_slices.h"
#include "files/file_commands.h"
#include "shell/main_window.h"
#include "storage/document_file.h"
#include "storage/text_encoding.h"
#include "text/line_breaks.h"
#include "text/str_replace.h"
#include "workspace/document_window.h"
#include "workspace/system_dialogs.h"
#include "bench_window.h"
#include "gui_benchmarks.h"
#include "pause_meter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

using namespace surimaru;
using surimaru::bench::PauseMeter;

namespace {

// Set by main to a temporary folder that lives for the whole run, and every benchmark reads and
// writes its files there, so nothing may call pagePath before main assigns it.
QTemporaryDir *gFolder = nullptr;

// The 5 MB page of bench_files, ten times and more: 53 MB in UTF-8 with CRLF.
const QString &largePage()
{
    // Built once, on the first call, and shared by every benchmark. Each row takes the current
    // length as its %1, so the link targets differ, and appending stops once the text reaches 38
    // million UTF-16 units.
    static const QString page = [] {
        QString text = QStringLiteral("<html>\n<head><title>見本のページ</title></head>\n<body>\n");
        const QString row = QStringLiteral(
            "<p class=\"note\">日本語の段落です。<b>太字</b>とリンク<a href=\"page%1.htm\">次へ</a></p>\n");
        while (text.size() < 38'000'000)
            text += row.arg(text.size());
        return text + QStringLiteral("</body>\n</html>");
    }();
    return page;
}

// The file that main writes from largePage(); the open benchmarks, and the replace benchmarks
// through their open, read it back.
QString pagePath()
{
    return gFolder->filePath(QStringLiteral("large.htm"));
}

// Reading, decoding and loading the text run as one call with no event loop between them, so the
// elapsed time of that call is itself the longest pause.
void BM_OpenBlocking(benchmark::State &state)
{
    qint64 longest = 0;
    for (auto _ : state) {
        DocumentWindow document(QStringLiteral("bench"));
        QElapsedTimer timer;
        timer.start();
        ReadOutcome outcome = readDocumentFile(pagePath());
        document.loadText(outcome.document.text);
        longest = std::max(longest, timer.elapsed());
        // Emptying the editor happens outside the timing. It leaves little for the window's
        // destructor to free when it runs at the end of the timed iteration.
        state.PauseTiming();
        document.loadText(QString());
        state.ResumeTiming();
    }
    state.counters["longest_pause_ms"] = double(longest);
}

// The PauseMeter records the longest gap in the event loop while openPath runs, not the total time
// of the open.
void BM_OpenWithProgress(benchmark::State &state)
{
    bench::BenchWindow w(*gFolder);
    qint64 longest = 0;
    for (auto _ : state) {
        PauseMeter meter;
        DocumentWindow *document = w.window->fileCommands()->openPath(pagePath());
        longest = std::max(longest, meter.longest());
        state.PauseTiming();
        // A null window, or a length other than the source page's, marks an incomplete open.
        if (!document || document->text().size() != largePage().size())
            state.SkipWithError("page not opened whole");
        // Closing every document, untimed, makes each iteration open into the same empty window.
        bench::closeAllDocuments(*w.window);
        state.ResumeTiming();
    }
    state.counters["longest_pause_ms"] = double(longest);
}

// The page is loaded once outside the loop, so only encoding plus writeFileSafely is timed, as one
// blocking call.
void BM_SaveBlocking(benchmark::State &state)
{
    DocumentWindow document(QStringLiteral("bench"));
    document.loadText(largePage());
    const QString path = gFolder->filePath(QStringLiteral("saved.htm"));
    qint64 longest = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(writeFileSafely(path, encodeDocument(document.text(), FileFormat{}).bytes));
        longest = std::max(longest, timer.elapsed());
    }
    state.counters["longest_pause_ms"] = double(longest);
}

// The page is opened once. Every iteration then saves it to the same path, so each save after the
// first overwrites saved.htm.
void BM_SaveWithProgress(benchmark::State &state)
{
    bench::BenchWindow w(*gFolder);
    DocumentWindow *document = w.window->fileCommands()->openPath(pagePath());
    const QString path = gFolder->filePath(QStringLiteral("saved.htm"));
    qint64 longest = 0;
    for (auto _ : state) {
        PauseMeter meter;
        // A false result marks the benchmark as failed, but the remaining iterations still run.
        if (!w.window->fileCommands()->saveProc(document, path))
            state.SkipWithError("save failed");
        longest = std::max(longest, meter.longest());
    }
    state.counters["longest_pause_ms"] = double(longest);
}

// Replace all of "段落" (502,000 of them) by a longer word, then Undo (not timed).
void replaceAllBenchmark(benchmark::State &state, bool inSlices)
{
    bench::BenchWindow w(*gFolder);
    DocumentWindow *document = w.window->fileCommands()->openPath(pagePath());
    qint64 longest = 0;
    for (auto _ : state) {
        PauseMeter meter;
        // The copy and the strReplace run are timed in both variants, so any difference between
        // the two comes from how the window takes the new text.
        const QString before = document->text();
        QString text = before;
        strReplace(text, QStringLiteral("段落"), QStringLiteral("paragraph"));
        // The sliced path is given the old text as well as the new one; the blocking path gets
        // only the new text.
        if (inSlices)
            replaceWholeTextShowingProgress(*w.window, before, text);
        else
            replaceWholeText(*w.window, text);
        longest = std::max(longest, meter.longest());
        state.PauseTiming();
        // Undo, untimed, brings back the original text, so each iteration finds the same
        // occurrences to replace.
        document->textControl()->undo();
        state.ResumeTiming();
    }
    state.counters["longest_pause_ms"] = double(longest);
}

void BM_ReplaceAllBlocking(benchmark::State &state)
{
    replaceAllBenchmark(state, false);
}

void BM_ReplaceAllInSlices(benchmark::State &state)
{
    replaceAllBenchmark(state, true);
}

// The line breaks of the decoded page (a million CR LF), as decoding found them.
QString pageWithCrLf(qsizetype length)
{
    // first(length) needs length to be no larger than the page. 38,000,000 fits because the page
    // kept growing until it reached at least that size.
    QString text = largePage().first(length);
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void BM_LineBreaksByQStringReplace(benchmark::State &state)
{
    const QString source = pageWithCrLf(state.range(0));
    for (auto _ : state) {
        QString text = source;
        // The baseline makes two full passes: CRLF to LF first, then any lone CR to LF. Both
        // benchmarks also time the copy of source.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        benchmark::DoNotOptimize(text);
    }
}

void BM_LineBreaksInOnePass(benchmark::State &state)
{
    const QString source = pageWithCrLf(state.range(0));
    for (auto _ : state) {
        QString text = source;
        // The copy is timed here as in the baseline, so the two results differ only by the
        // conversion itself.
        benchmark::DoNotOptimize(toLfLineBreaks(std::move(text)));
    }
}

} // namespace

// Fixed, small iteration counts, since each iteration handles the whole page.
BENCHMARK(BM_OpenBlocking)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenWithProgress)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveBlocking)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveWithProgress)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplaceAllBlocking)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReplaceAllInSlices)->Unit(benchmark::kMillisecond)->Iterations(2);
// 3.6 million characters is the 5 MB page, 38 million the 53 MB one.
BENCHMARK(BM_LineBreaksByQStringReplace)->Unit(benchmark::kMillisecond)->Arg(3'600'000)->Arg(38'000'000);
BENCHMARK(BM_LineBreaksInOnePass)->Unit(benchmark::kMillisecond)->Arg(3'600'000)->Arg(38'000'000);

int main(int argc, char **argv)
{
    // The folder lives on main's stack until runGuiBenchmarks returns, so gFolder stays valid
    // through every benchmark, and the folder and its files are removed afterwards.
    QTemporaryDir folder;
    gFolder = &folder;
    return surimaru::bench::runGuiBenchmarks(argc, argv, [](QApplication &) {
        // qFatal ends the run if the page cannot be written, because the open, save-with-progress
        // and replace benchmarks all open this file.
        QFile file(pagePath());
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the page");
        file.write(encodeDocument(largePage(), FileFormat{}).bytes);
    });
}
