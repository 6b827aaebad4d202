// Line numbers, the caret's line band and the tag marks on a 5 MB page: one
// typed character in the middle of the page from the key to the repaint of
// the window (median and slowest key), with the numbers on and off, beside a
// bare QPlainTextEdit with the same text; and opening the page in a shown
// window until it is painted.
#include "gui_benchmarks.h"
#include "paint_watch.h"
#include "sample_page.h"
#include "text/tag_matching.h"
#include "workspace/caret_marks.h"
#include "workspace/document_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

using namespace surimaru;
using surimaru::bench::PaintWatch;
using surimaru::bench::untilPainted;

namespace {

using bench::samplePage;

enum class Editor { Bare, NumbersOff, NumbersOn };
enum class Caret { InText, InTag };

// The editor measured: a document window with its numbers on or off, or a
// bare QPlainTextEdit, in a window of the same size.
struct MeasuredEditor {
    explicit MeasuredEditor(Editor kind)
        : bare(kind == Editor::Bare)
        , editor(bare ? &bareEditor : document.textControl())
        , window(bare ? static_cast<QWidget *>(&bareEditor) : &document)
    {
        window->resize(900, 700);
        document.setLineNumbersShown(kind == Editor::NumbersOn);
    }
    void load(const QString &text)
    {
        if (bare)
            bareEditor.setPlainText(text);
        else
            document.loadText(text);
    }

    DocumentWindow document{QStringLiteral("bench")};
    QPlainTextEdit bareEditor;
    bool bare;
    QPlainTextEdit *editor;
    QWidget *window;
};

void setCounters(benchmark::State &state, std::vector<double> &milliseconds)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["max_ms"] = milliseconds.back();
}

void BM_KeyToRepaint(benchmark::State &state, Editor kind, Caret caret)
{
    MeasuredEditor measured(kind);
    QPlainTextEdit *editor = measured.editor;
    measured.load(samplePage());
    measured.window->show();
    // The middle line: "<p class="note">日本語..." with the caret in its text
    // or inside its <b> tag.
    QTextCursor cursor(editor->document()->findBlockByNumber(editor->blockCount() / 2));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, caret == Caret::InText ? 20 : 27);
    editor->setTextCursor(cursor);
    editor->centerCursor();
    QApplication::processEvents();

    std::vector<double> milliseconds;
    for (auto _ : state)
        milliseconds.push_back(bench::keyToRepaintMs(editor));
    setCounters(state, milliseconds);
}

void BM_OpenUntilPainted(benchmark::State &state, Editor kind)
{
    std::vector<double> milliseconds;
    for (auto _ : state) {
        MeasuredEditor measured(kind);
        measured.window->show();
        QApplication::processEvents();
        PaintWatch watch(measured.editor->viewport());
        QElapsedTimer timer;
        timer.start();
        measured.load(samplePage());
        untilPainted(watch);
        milliseconds.push_back(timer.nsecsElapsed() / 1e6);
        state.PauseTiming();
        measured.window->close();
        state.ResumeTiming();
    }
    setCounters(state, milliseconds);
}

// The pairing alone, on the reach of text around a caret in the middle of the
// page: in text (the tags up to the caret are read) and in a tag whose name
// typing has spoiled (read to the end of the reach for a partner).
void BM_PairTagAtCaret(benchmark::State &state, Caret caret)
{
    const QString page = samplePage();
    const qsizetype middle = page.indexOf(u'\n', page.size() / 2) + 1;
    QString reach = page.mid(middle - kTagPairingReach, 2 * kTagPairingReach);
    qsizetype at = kTagPairingReach + 20;
    if (caret == Caret::InTag) {
        at = kTagPairingReach + 27;
        reach.insert(at, u'a');
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(matchingTag(reach, at));
}

} // namespace

BENCHMARK_CAPTURE(BM_PairTagAtCaret, in_text, Caret::InText)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PairTagAtCaret, in_a_spoiled_tag, Caret::InTag)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeyToRepaint, bare_editor, Editor::Bare, Caret::InText)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyToRepaint, numbers_off, Editor::NumbersOff, Caret::InText)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyToRepaint, numbers_on, Editor::NumbersOn, Caret::InText)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_KeyToRepaint, numbers_on_in_a_tag, Editor::NumbersOn, Caret::InTag)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenUntilPainted, bare_editor, Editor::Bare)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenUntilPainted, numbers_off, Editor::NumbersOff)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenUntilPainted, numbers_on, Editor::NumbersOn)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return surimaru::bench::runGuiBenchmarks(argc, argv);
}
