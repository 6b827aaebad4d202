// Adding list items with "<LI>の追加" writes all of them as one insertion.
// The baseline, measured in the same run, writes them one insertion per
// item, as many small edits. Both run at the middle of a document of the
// given size, for the largest number of items the dialog offers.

#include "dialogs/lists/list_texts.h"
#include "one_document.h"
#include "workspace/insertion.h"
#include "gui_benchmarks.h"

#include <benchmark/benchmark.h>

namespace {

using namespace surimaru;
using surimaru::bench::OneDocument;
using surimaru::bench::documentOf;

constexpr int kMostItems = 998;

template <class Insert>
void runItems(benchmark::State &state, Insert insert)
{
    DocumentWindow document(QStringLiteral("無題0"));
    const QString text = documentOf(state.range(0));
    document.show();
    OneDocument workspace(&document);
    for (auto _ : state) {
        state.PauseTiming();
        document.loadText(text);
        document.setSelStart(int(text.size() / 2));
        state.ResumeTiming();
        insert(workspace);
    }
    state.SetLabel(QStringLiteral("%1 KB document").arg(state.range(0) / 1024).toStdString());
}

void BM_ItemsAsOneInsertion(benchmark::State &state)
{
    runItems(state, [](const Workspace &workspace) { insertAtCaret(workspace, listItemsText(kMostItems)); });
}
BENCHMARK(BM_ItemsAsOneInsertion)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_ItemsOneByOne_Baseline(benchmark::State &state)
{
    runItems(state, [](const Workspace &workspace) {
        for (int item = 0; item < kMostItems; ++item)
            insertAtCaret(workspace, listItemsText(1));
    });
}
BENCHMARK(BM_ItemsOneByOne_Baseline)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return surimaru::bench::runGuiBenchmarks(argc, argv);
}
