// HTML colouring on a 5 MB page, each figure beside the same work with
// colouring off in the same run: opening until the window is idle, a key
// typed in the middle of the page until it is painted, every screen from
// the top to the end, and the memory the program holds with the page open.
#include "gui_benchmarks.h"
#include "sample_page.h"
#include "storage/document_file.h"
#include "storage/text_encoding.h"
#include "workspace/document_window.h"
#include "workspace/html_highlighting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

using namespace surimaru;

namespace {

QTemporaryDir *gFolder = nullptr;

QString samplePage()
{
    // The file benchmarks' page with a doctype, a style sheet, a script and
    // character references, so that every kind of colour is painted.
    static const QString page = bench::pageOfRows(
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head><title>見本のページ</title>\n"
                       "<style>p { color: \"#333\" } /* note */</style>\n"
                       "<script>var s = '</p>'; // comment\n</script></head>\n<body>\n"),
        QStringLiteral("<p class=\"note\">日本語の段落です。<b>太字</b>&amp;リンク<a href=\"page%1.htm\">次へ</a></p>\n"),
        QStringLiteral("</body>\n</html>"));
    return page;
}

QString pathFor(Encoding encoding)
{
    return gFolder->filePath(encodingName(encoding) + QStringLiteral(".htm"));
}

void writeSample(Encoding encoding)
{
    FileFormat format;
    format.encoding = encoding;
    QFile file(pathFor(encoding));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write sample");
    file.write(encodeDocument(samplePage(), format).bytes);
}

// A document window on screen (offscreen platform), sized like a large one.
struct ShownDocument {
    explicit ShownDocument(bool highlighting)
    {
        document.setHighlighting(highlighting);
        document.resize(1000, 800);
        document.show();
        QElapsedTimer waited;
        waited.start();
        while (!(document.windowHandle() && document.windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QCoreApplication::processEvents();
    }
    QPlainTextEdit *editor() { return document.textControl(); }
    HtmlHighlighting *highlighting() { return editor()->findChild<HtmlHighlighting *>(); }
    void paint() { editor()->viewport()->repaint(); }
    // Runs the event loop until no colouring work is left.
    void waitUntilIdle()
    {
        QCoreApplication::processEvents();
        while (!highlighting()->isComplete())
            QCoreApplication::processEvents();
    }
    void open(Encoding encoding)
    {
        ReadOutcome outcome = readDocumentFile(pathFor(encoding));
        document.loadText(outcome.document.text);
    }

    DocumentWindow document{QStringLiteral("bench")};
};

// The time this thread spent on the processor, in milliseconds: on a
// machine shared with other builds the wall clock also counts their turns.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Wall-clock and processor-time samples of the same steps.
struct Samples {
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
};

void reportSpread(benchmark::State &state, Samples samples)
{
    std::sort(samples.wallMs.begin(), samples.wallMs.end());
    std::sort(samples.cpuMs.begin(), samples.cpuMs.end());
    state.counters["median_ms"] = samples.wallMs[samples.wallMs.size() / 2];
    state.counters["max_ms"] = samples.wallMs.back();
    state.counters["cpu_median_ms"] = samples.cpuMs[samples.cpuMs.size() / 2];
    state.counters["cpu_max_ms"] = samples.cpuMs.back();
    state.counters["samples"] = double(samples.wallMs.size());
}

// Reading and loading the page, then its first paint: the window shows the
// page (coloured when on).
void BM_OpenUntilShown(benchmark::State &state, Encoding encoding, bool highlighting)
{
    ShownDocument shown(highlighting);
    for (auto _ : state) {
        shown.open(encoding);
        shown.paint();
    }
}

// As above, then the event loop until the time slices have read every line.
void BM_OpenUntilIdle(benchmark::State &state, Encoding encoding, bool highlighting)
{
    ShownDocument shown(highlighting);
    for (auto _ : state) {
        shown.open(encoding);
        shown.paint();
        shown.waitUntilIdle();
    }
}

void placeCaretInTheMiddle(ShownDocument &shown)
{
    QPlainTextEdit *editor = shown.editor();
    const QTextBlock middle = editor->document()->findBlockByNumber(editor->document()->blockCount() / 2);
    QTextCursor cursor(middle);
    cursor.setPosition(middle.position() + 19); // after <p class="note">日本
    editor->setTextCursor(cursor);
    editor->setFocus();
    shown.paint();
}

double typeKeyAndPaint(ShownDocument &shown, int key, const QString &text, Samples &samples)
{
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = threadCpuMs();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(shown.editor(), &press);
    shown.paint();
    samples.cpuMs.push_back(threadCpuMs() - cpuBefore);
    samples.wallMs.push_back(clock.nsecsElapsed() / 1e6);
    return samples.wallMs.back();
}

// One letter typed in the middle of the page, from the key until the
// window is painted again.
void BM_TypeLetterInTheMiddle(benchmark::State &state, bool highlighting)
{
    ShownDocument shown(highlighting);
    shown.document.loadText(samplePage());
    shown.paint();
    shown.waitUntilIdle();
    placeCaretInTheMiddle(shown);
    Samples samples;
    for (auto _ : state) {
        const double ms = typeKeyAndPaint(shown, Qt::Key_A, QStringLiteral("a"), samples);
        state.SetIterationTime(ms / 1000);
        QCoreApplication::processEvents(); // what the window does between two keys
    }
    reportSpread(state, samples);
}

// The worst keys: "<!--" typed and taken back, where the fourth key and the
// first Backspace change the colours of every line down to the page's end.
void BM_TypeCommentOpenerInTheMiddle(benchmark::State &state, bool highlighting)
{
    ShownDocument shown(highlighting);
    shown.document.loadText(samplePage());
    shown.paint();
    shown.waitUntilIdle();
    placeCaretInTheMiddle(shown);
    const std::vector<std::pair<int, QString>> keys = {
        {Qt::Key_Less, QStringLiteral("<")},     {Qt::Key_Exclam, QStringLiteral("!")},
        {Qt::Key_Minus, QStringLiteral("-")},    {Qt::Key_Minus, QStringLiteral("-")},
        {Qt::Key_Backspace, QString()},          {Qt::Key_Backspace, QString()},
        {Qt::Key_Backspace, QString()},          {Qt::Key_Backspace, QString()},
    };
    Samples samples;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto &[key, text] = keys[next++ % keys.size()];
        const double ms = typeKeyAndPaint(shown, key, text, samples);
        state.SetIterationTime(ms / 1000);
        QCoreApplication::processEvents();
    }
    reportSpread(state, samples);
}

// Right after opening (no time slice has run yet), one screen down after
// another to the end of the page, each painted.
void BM_ScrollScreensToTheEnd(benchmark::State &state, bool highlighting)
{
    ShownDocument shown(highlighting);
    Samples samples;
    for (auto _ : state) {
        state.PauseTiming();
        shown.open(Encoding::Utf8);
        shown.paint();
        state.ResumeTiming();
        QScrollBar *bar = shown.editor()->verticalScrollBar();
        while (bar->value() < bar->maximum()) {
            QElapsedTimer clock;
            clock.start();
            const double cpuBefore = threadCpuMs();
            bar->setValue(bar->value() + bar->pageStep());
            shown.paint();
            samples.cpuMs.push_back(threadCpuMs() - cpuBefore);
            samples.wallMs.push_back(clock.nsecsElapsed() / 1e6);
            // Between two screens the window runs its events: any paint the
            // first one left behind, and a time slice of colouring.
            QCoreApplication::processEvents();
        }
    }
    reportSpread(state, samples);
}

// What the time slices do for the whole page, in parts: the tokenizer alone
// on every line, and with each line's text taken from the document.
void BM_TokenizerAlone(benchmark::State &state)
{
    const QString page = samplePage();
    const QList<QStringView> lines = QStringView(page).split(u'\n');
    for (auto _ : state) {
        HtmlState htmlState = kHtmlDocumentStart;
        for (QStringView line : lines)
            htmlState = htmlLineEndState(line, htmlState);
        benchmark::DoNotOptimize(htmlState);
    }
    state.SetBytesProcessed(state.iterations() * page.size() * 2);
}

void BM_TokenizerOnTheDocumentLines(benchmark::State &state)
{
    QTextDocument document;
    document.setPlainText(samplePage());
    for (auto _ : state) {
        HtmlState htmlState = kHtmlDocumentStart;
        for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
            htmlState = htmlLineEndState(block.text(), htmlState);
            block.setUserState(htmlState);
        }
        benchmark::DoNotOptimize(htmlState);
    }
}

// Ctrl+End right after opening: every line's state is read at once.
void BM_JumpToTheEnd(benchmark::State &state, bool highlighting)
{
    ShownDocument shown(highlighting);
    Samples samples;
    for (auto _ : state) {
        state.PauseTiming();
        shown.open(Encoding::Utf8);
        shown.paint();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const double cpuBefore = threadCpuMs();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::sendEvent(shown.editor(), &press);
        shown.paint();
        samples.cpuMs.push_back(threadCpuMs() - cpuBefore);
        samples.wallMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    reportSpread(state, samples);
}

// The resident memory of a fresh process that opened the page, read in a
// child process of its own so that nothing measured before counts.
double residentMegabytesOfChild(const char *mode)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SURIMARU_BENCH_RSS"), QString::fromLatin1(mode));
    environment.insert(QStringLiteral("SURIMARU_BENCH_PAGE"), pathFor(Encoding::Utf8));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    child.waitForFinished(120000);
    return child.readAllStandardOutput().trimmed().toDouble();
}

void BM_ResidentMemory(benchmark::State &state, const char *mode)
{
    double megabytes = 0;
    for (auto _ : state)
        megabytes = residentMegabytesOfChild(mode);
    state.counters["rss_MB"] = megabytes;
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The child: opens the page, waits until idle, optionally pages through it
// to the end (every line then has its layout), prints its resident memory.
int measureResidentMemory(int argc, char **argv, const QByteArray &mode)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ShownDocument shown(mode.startsWith("on"));
    ReadOutcome outcome = readDocumentFile(qEnvironmentVariable("SURIMARU_BENCH_PAGE"));
    shown.document.loadText(outcome.document.text);
    outcome = {};
    shown.paint();
    shown.waitUntilIdle();
    if (mode.endsWith("scrolled")) {
        QScrollBar *bar = shown.editor()->verticalScrollBar();
        while (bar->value() < bar->maximum()) {
            bar->setValue(bar->value() + bar->pageStep());
            shown.paint();
        }
    }
    printf("%.1f\n", residentMegabytes());
    return 0;
}

} // namespace

BENCHMARK_CAPTURE(BM_OpenUntilShown, utf8_on, Encoding::Utf8, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenUntilShown, utf8_off, Encoding::Utf8, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenUntilShown, shift_jis_on, Encoding::ShiftJis, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenUntilShown, shift_jis_off, Encoding::ShiftJis, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenUntilIdle, utf8_on, Encoding::Utf8, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenUntilIdle, utf8_off, Encoding::Utf8, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenUntilIdle, shift_jis_on, Encoding::ShiftJis, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenUntilIdle, shift_jis_off, Encoding::ShiftJis, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeLetterInTheMiddle, on, true)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeLetterInTheMiddle, off, false)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeCommentOpenerInTheMiddle, on, true)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TypeCommentOpenerInTheMiddle, off, false)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollScreensToTheEnd, on, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollScreensToTheEnd, off, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizerAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizerOnTheDocumentLines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JumpToTheEnd, on, true)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_JumpToTheEnd, off, false)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResidentMemory, on, "on")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResidentMemory, off, "off")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResidentMemory, on_scrolled, "on_scrolled")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResidentMemory, off_scrolled, "off_scrolled")->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    const QByteArray childMode = qgetenv("SURIMARU_BENCH_RSS");
    if (!childMode.isEmpty())
        return measureResidentMemory(argc, argv, childMode);
    QTemporaryDir folder;
    gFolder = &folder;
    return surimaru::bench::runGuiBenchmarks(argc, argv, [](QApplication &) {
        writeSample(Encoding::Utf8);
        writeSample(Encoding::ShiftJis);
    });
}
