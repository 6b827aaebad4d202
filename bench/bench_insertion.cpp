// The cost of a tag insertion must follow the size of the inserted text, not
// that of the document. Each insertion size runs in a small document (the
// baseline) and in ever larger ones within the same run.

#include "one_document.h"
#include "workspace/insertion.h"
#include "gui_benchmarks.h"

#include <benchmark/benchmark.h>

namespace {

using namespace surimaru;
using surimaru::bench::OneDocument;
using surimaru::bench::documentOf;

void placeCaretMidway(DocumentWindow &document, int selectionLength)
{
    document.setSelStart(document.textControl()->document()->characterCount() / 2);
    document.setSelLength(selectionLength);
}

// Wraps a 5-character selection in the middle of the document in <b></b>.
void BM_WrapSelection(benchmark::State &state)
{
    DocumentWindow document(QStringLiteral("無題0"));
    document.loadText(documentOf(state.range(0)));
    document.show();
    OneDocument workspace(&document);
    for (auto _ : state) {
        placeCaretMidway(document, 5);
        wrapSelection(workspace, QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<b></b>"));
    }
    state.SetLabel(QStringLiteral("%1 KB document").arg(state.range(0) / 1024).toStdString());
}
BENCHMARK(BM_WrapSelection)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Arg(4 << 20);

// Inserts a table skeleton (three lines) at the caret.
void BM_InsertTable(benchmark::State &state)
{
    DocumentWindow document(QStringLiteral("無題0"));
    document.loadText(documentOf(state.range(0)));
    document.show();
    OneDocument workspace(&document);
    const QString table = QStringLiteral("<table align=\"center\" border=\"1\">\r\n\r\n</table>");
    for (auto _ : state) {
        placeCaretMidway(document, 0);
        insertAtCaret(workspace, table);
    }
    state.SetLabel(QStringLiteral("%1 KB document").arg(state.range(0) / 1024).toStdString());
}
BENCHMARK(BM_InsertTable)->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20)->Arg(4 << 20);

} // namespace

int main(int argc, char **argv)
{
    return surimaru::bench::runGuiBenchmarks(argc, argv);
}
