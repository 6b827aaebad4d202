// Pages written on one line (minified HTML): opening a 1 MB and a 30 MB
// one-line page in the program, until it is painted, with the longest time
// the window could not repaint; and a key typed in the middle of the 1 MB
// page, from the key to the repaint. The floor is a bare QPlainTextEdit given
// the same text already broken into lines (what the editor is given after
// the program breaks them): a bare editor given the line whole takes
// seconds a key and minutes to open the larger page.
#include "files/file_commands.h"
#include "shell/main_window.h"
#include "text/long_lines.h"
#include "workspace/document_window.h"
#include "workspace/system_dialogs.h"
#include "bench_window.h"
#include "gui_benchmarks.h"
#include "paint_watch.h"
#include "pause_meter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace surimaru;
using surimaru::bench::PaintWatch;
using surimaru::bench::untilPainted;
using surimaru::bench::PauseMeter;

namespace {

QTemporaryDir *gFolder = nullptr;

// One line of tags and Japanese text, about `bytes` long in UTF-8.
QByteArray oneLinePage(qsizetype bytes)
{
    QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>見本</title></head><body>";
    const QByteArray row = "<div class=\"card\"><p>日本語の段落です。<b>太字</b><a href=\"next.htm\">次へ</a></p></div>";
    while (page.size() < bytes)
        page += row;
    return page + "</body></html>\n";
}

QString pagePath(qsizetype bytes)
{
    const QString path = gFolder->filePath(QStringLiteral("line-%1.htm").arg(bytes));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(oneLinePage(bytes));
    }
    return path;
}

QString brokenText(qsizetype bytes)
{
    QString text = QString::fromUtf8(oneLinePage(bytes)).chopped(1);
    breakLongLines(text);
    return text;
}

void BM_OpenOneLinePage(benchmark::State &state)
{
    const QString path = pagePath(state.range(0));
    bench::BenchWindow w(*gFolder, QSize(1000, 800));
    qint64 longest = 0;
    for (auto _ : state) {
        PauseMeter meter;
        DocumentWindow *document = w.window->fileCommands()->openPath(path);
        if (!document) {
            state.SkipWithError("not opened");
            break;
        }
        PaintWatch watch(document->textControl()->viewport());
        untilPainted(watch, 60000);
        longest = std::max(longest, meter.longest());
        state.PauseTiming();
        document->closeWithoutAsking();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["longest_pause_ms"] = double(longest);
}

void BM_FloorSetPlainTextBroken(benchmark::State &state)
{
    const QString text = brokenText(state.range(0));
    for (auto _ : state) {
        QPlainTextEdit editor;
        editor.resize(1000, 800);
        editor.show();
        QApplication::processEvents();
        PaintWatch watch(editor.viewport());
        editor.setPlainText(text);
        untilPainted(watch, 60000);
    }
}

void setCounters(benchmark::State &state, std::vector<double> &milliseconds)
{
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p95_ms"] = milliseconds[milliseconds.size() * 95 / 100];
    state.counters["max_ms"] = milliseconds.back();
}

// Types `a` in the middle of the editor's text, timing each key to the repaint.
void typeInTheMiddle(benchmark::State &state, QPlainTextEdit *editor)
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(editor->document()->characterCount() / 2);
    editor->setTextCursor(cursor);
    editor->centerCursor();
    QApplication::processEvents();
    std::vector<double> milliseconds;
    for (auto _ : state)
        milliseconds.push_back(bench::keyToRepaintMs(editor));
    setCounters(state, milliseconds);
}

void BM_KeyOnOneLinePage(benchmark::State &state)
{
    bench::BenchWindow w(*gFolder, QSize(1000, 800));
    DocumentWindow *document = w.window->fileCommands()->openPath(pagePath(1'000'000));
    typeInTheMiddle(state, document->textControl());
}

void BM_FloorKeyOnBrokenText(benchmark::State &state)
{
    QPlainTextEdit editor;
    editor.resize(1000, 800);
    editor.setPlainText(brokenText(1'000'000));
    editor.show();
    typeInTheMiddle(state, &editor);
}

} // namespace

BENCHMARK(BM_FloorSetPlainTextBroken)->Arg(1'000'000)->Arg(30'000'000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenOneLinePage)->Arg(1'000'000)->Arg(30'000'000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorKeyOnBrokenText)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyOnOneLinePage)->Iterations(200)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    gFolder = &folder;
    return surimaru::bench::runGuiBenchmarks(argc, argv);
}
