// The HTML check of a 5 MB page, beside tidy alone on the same bytes (its
// messages thrown away) and the UTF-8 conversion the check starts with; and
// the results window filled with the findings of a page full of faults.
#include "checking/check_results_window.h"
#include "checking/html_check.h"
#include "workspace/document_window.h"
#include "gui_benchmarks.h"
#include "sample_page.h"

#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <tidy/tidy.h>

using namespace surimaru;

namespace {

// The 5 MB page of the file benchmarks, clean but for one missing doctype.
using bench::samplePage;

// About 1 MB, every line with an unknown element: three findings a line.
QString faultyPage()
{
    static const QString page = [] {
        QString text = QStringLiteral("<!DOCTYPE html>\n<html><head><title>見本</title></head>\n<body>\n");
        const QString row = QStringLiteral("<p>日本語の<foo>段落</foo>です。</p>\n");
        while (text.size() < 700'000)
            text += row;
        return text + QStringLiteral("</body>\n</html>");
    }();
    return page;
}

Bool TIDY_CALL dropMessage(TidyMessage)
{
    return no;
}

// Tidy as the check runs it (parse, repair, diagnostics) on bytes in memory,
// its messages thrown away as they come.
void tidyAlone(const QByteArray &bytes)
{
    TidyDoc tidy = tidyCreate();
    tidySetMessageCallback(tidy, dropMessage);
    tidySetInCharEncoding(tidy, "utf8");
    tidySetOutCharEncoding(tidy, "raw");
    tidyOptSetInt(tidy, TidyShowErrors, 1'000'000);
    if (tidyParseString(tidy, bytes.constData()) >= 0 && tidyCleanAndRepair(tidy) >= 0)
        tidyRunDiagnostics(tidy);
    tidyRelease(tidy);
}

void BM_CheckPage(benchmark::State &state, const QString &page)
{
    qsizetype findings = 0;
    for (auto _ : state)
        findings = checkHtml(page).size();
    state.counters["findings"] = double(findings);
    state.SetBytesProcessed(state.iterations() * page.toUtf8().size());
}

void BM_TidyAlone(benchmark::State &state, const QString &page)
{
    const QByteArray bytes = page.toUtf8();
    for (auto _ : state)
        tidyAlone(bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_Utf8Conversion(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(samplePage().toUtf8());
}

// Filling the results window with the findings of the faulty page.
void BM_ListFindings(benchmark::State &state)
{
    DocumentWindow document(QStringLiteral("bench"));
    CheckResultsWindow window(nullptr);
    const QList<CheckMessage> messages = checkHtml(faultyPage());
    for (auto _ : state)
        window.showResults(&document, messages);
    state.counters["rows"] = double(window.list()->topLevelItemCount());
}

} // namespace

BENCHMARK_CAPTURE(BM_CheckPage, clean_5MB, samplePage())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TidyAlone, clean_5MB, samplePage())->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8Conversion)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CheckPage, faulty_1MB, faultyPage())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TidyAlone, faulty_1MB, faultyPage())->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFindings)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return surimaru::bench::runGuiBenchmarks(argc, argv);
}
