// Replace-all and find-next on a 5 MB text with 100,000 occurrences, each
// beside a baseline measured in the same run.

#include "workspace/document_edits.h"
#include "text/str_replace.h"
#include "text/text_search.h"
#include "workspace/document_window.h"
#include "workspace/workspace.h"
#include "gui_benchmarks.h"

#include <benchmark/benchmark.h>

using namespace surimaru;

namespace {

constexpr int kOccurrences = 100'000;

// About 5 MB: 100,000 lines of 50 characters, one "<b>" in each.
const QString &fiveMegabytes()
{
    static const QString text = [] {
        const QString line = QStringLiteral("<p>Surimaru writes <b>HTML</b> by hand, line.</p>\n");
        QString all;
        all.reserve(line.size() * kOccurrences);
        for (int i = 0; i < kOccurrences; ++i)
            all += line;
        return all;
    }();
    return text;
}

// The splicing loop the routine replaces: text = head + replacement + tail
// for every occurrence, copying the tail each time.
int splicingReplace(QString &text, const QString &find, const QString &replacement)
{
    int count = 0;
    qsizetype start = text.indexOf(find);
    while (start >= 0) {
        text = text.left(start) + replacement + text.mid(start + find.size());
        ++count;
        start = text.indexOf(find, start + replacement.size());
    }
    return count;
}

void BM_StrReplace(benchmark::State &state)
{
    for (auto _ : state) {
        QString text = fiveMegabytes();
        benchmark::DoNotOptimize(strReplace(text, QStringLiteral("<b>"), QStringLiteral("<strong>")));
    }
}
BENCHMARK(BM_StrReplace)->Unit(benchmark::kMillisecond);

void BM_Baseline_QStringReplace(benchmark::State &state)
{
    for (auto _ : state) {
        QString text = fiveMegabytes();
        text.replace(QStringLiteral("<b>"), QStringLiteral("<strong>"));
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_Baseline_QStringReplace)->Unit(benchmark::kMillisecond);

// The splicing loop is quadratic: on 1/100 of the text (50 KB, 1,000
// occurrences) it already costs as much as the linear routine on all of it.
void BM_SplicingLoop_1percent(benchmark::State &state)
{
    const QString part = fiveMegabytes().left(fiveMegabytes().size() / 100);
    for (auto _ : state) {
        QString text = part;
        benchmark::DoNotOptimize(splicingReplace(text, QStringLiteral("<b>"), QStringLiteral("<strong>")));
    }
}
BENCHMARK(BM_SplicingLoop_1percent)->Unit(benchmark::kMillisecond);

void BM_StrReplace_1percent(benchmark::State &state)
{
    const QString part = fiveMegabytes().left(fiveMegabytes().size() / 100);
    for (auto _ : state) {
        QString text = part;
        benchmark::DoNotOptimize(strReplace(text, QStringLiteral("<b>"), QStringLiteral("<strong>")));
    }
}
BENCHMARK(BM_StrReplace_1percent)->Unit(benchmark::kMillisecond);

// A workspace of one document, enough for the document-level commands.
class OneDocument : public Workspace {
public:
    DocumentWindow document{QStringLiteral("無題0")};
    DocumentWindow *activeDocument() const override { return const_cast<DocumentWindow *>(&document); }
    int documentCount() const override { return 1; }
    QList<DocumentWindow *> documents() const override { return {activeDocument()}; }
    DocumentWindow *createDocument(const QString &) override { return nullptr; }
    void activateDocument(DocumentWindow *) override {}
    void setDocumentCommands(bool) override {}
    void setModifiedPanel(const QString &) override {}
    SystemDialogs &dialogs() const override { std::abort(); }
    QWidget *dialogOwner() const override { return nullptr; }
};

// Replace-all as the dialog runs it: read the document, replace, set the
// whole text back as one undoable edit.
void BM_ReplaceAllInDocument(benchmark::State &state)
{
    OneDocument workspace;
    for (auto _ : state) {
        state.PauseTiming();
        workspace.document.loadText(fiveMegabytes());
        state.ResumeTiming();
        QString text = workspace.document.text();
        strReplace(text, QStringLiteral("<b>"), QStringLiteral("<strong>"));
        replaceWholeText(workspace, text);
    }
}
BENCHMARK(BM_ReplaceAllInDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baseline: putting the same text into the editor, as opening a file does.
void BM_Baseline_LoadDocument(benchmark::State &state)
{
    OneDocument workspace;
    for (auto _ : state) {
        state.PauseTiming();
        workspace.document.loadText(QString());
        state.ResumeTiming();
        workspace.document.loadText(fiveMegabytes());
    }
}
BENCHMARK(BM_Baseline_LoadDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

// Find-next as the dialogs run it: the document's text, then the next
// occurrence after the selection, which becomes the new selection.
void BM_FindNextInDocument(benchmark::State &state)
{
    OneDocument workspace;
    workspace.document.loadText(fiveMegabytes());
    qsizetype from = 0;
    for (auto _ : state) {
        qsizetype found = findText(workspace.document.text(), QStringLiteral("html"), from, Qt::CaseInsensitive);
        if (found < 0)
            found = findText(workspace.document.text(), QStringLiteral("html"), 0, Qt::CaseInsensitive);
        workspace.document.setSelStart(int(found));
        workspace.document.setSelLength(4);
        from = found + 4;
    }
}
BENCHMARK(BM_FindNextInDocument)->Unit(benchmark::kMicrosecond);

// Baseline: the bare search over the same text.
void BM_Baseline_IndexOf(benchmark::State &state)
{
    const QString &text = fiveMegabytes();
    qsizetype from = 0;
    for (auto _ : state) {
        qsizetype found = text.indexOf(QStringLiteral("html"), from, Qt::CaseInsensitive);
        if (found < 0)
            found = text.indexOf(QStringLiteral("html"), 0, Qt::CaseInsensitive);
        benchmark::DoNotOptimize(found);
        from = found + 4;
    }
}
BENCHMARK(BM_Baseline_IndexOf)->Unit(benchmark::kMicrosecond);

// Searching the whole text for what is not there: the worst click.
void BM_FindNothingInDocument(benchmark::State &state)
{
    OneDocument workspace;
    workspace.document.loadText(fiveMegabytes());
    for (auto _ : state)
        benchmark::DoNotOptimize(findText(workspace.document.text(), QStringLiteral("<table>"), 0, Qt::CaseSensitive));
}
BENCHMARK(BM_FindNothingInDocument)->Unit(benchmark::kMillisecond);

void BM_Baseline_IndexOfNothing(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(fiveMegabytes().indexOf(QStringLiteral("<table>"), 0, Qt::CaseSensitive));
}
BENCHMARK(BM_Baseline_IndexOfNothing)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return surimaru::bench::runGuiBenchmarks(argc, argv);
}
