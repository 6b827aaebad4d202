// What noticing other programs' changes costs on a 5 MB page: recording the
// file at open and save, comparing it with the disk on activation, and
// reloading it as one undoable edit, beside reading the bytes and
// setPlainText of the same text.
#include "files/disk_change_commands.h"
#include "storage/disk_snapshot.h"
#include "storage/text_encoding.h"
#include "gui_benchmarks.h"
#include "sample_page.h"
#include "one_document.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

using namespace surimaru;

namespace {

QTemporaryDir *gFolder = nullptr;

QString samplePage(const QString &mark)
{
    return bench::pageOfRows(
        QStringLiteral("<html>\n<head><title>%1</title></head>\n<body>\n").arg(mark),
        QStringLiteral("<p class=\"note\">日本語の段落です。<b>太字</b>とリンク<a href=\"page%1.htm\">次へ</a></p>\n"),
        QStringLiteral("</body>\n</html>%1").arg(mark));
}

QString pagePath()
{
    return gFolder->filePath(QStringLiteral("page.htm"));
}

void writePage(const QString &text)
{
    QFile file(pagePath());
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the page");
    file.write(encodeDocument(text, FileFormat()).bytes);
}

QByteArray pageBytes()
{
    QFile file(pagePath());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void BM_ReadBytesOnly(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(pagePath());
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}

void BM_RecordFile(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DiskSnapshot::ofFile(pagePath()));
}

// The usual check on activation: the times and size vouch for the file
// once its last change is older than the time stamp step.
void BM_CompareTrustingTheTimes(benchmark::State &state)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    DiskSnapshot snapshot = DiskSnapshot::ofFile(pagePath());
    for (auto _ : state)
        benchmark::DoNotOptimize(snapshot.compareWithDisk(pagePath()));
}

// Just after a save, or after a touch: the bytes decide (here they differ
// in one byte, so every round reads them again).
void BM_CompareReadingTheBytes(benchmark::State &state)
{
    writePage(samplePage(QStringLiteral("一")));   // written just now
    QByteArray otherBytes = pageBytes();
    otherBytes[otherBytes.size() / 2] = '#';
    DiskSnapshot snapshot = DiskSnapshot::ofWrittenFile(pagePath(), otherBytes);
    for (auto _ : state)
        benchmark::DoNotOptimize(snapshot.compareWithDisk(pagePath()));
}

void BM_Reload(benchmark::State &state, bool wholeTextChanged)
{
    DocumentWindow document(pagePath());
    bench::OneDocument workspace(&document);
    DiskChangeCommands commands(workspace);
    const QString versions[2] = {samplePage(QStringLiteral("一")),
                                 wholeTextChanged ? samplePage(QStringLiteral("二"))
                                                  : QString(samplePage(QStringLiteral("一"))).replace(1'800'000, 1, u'X')};
    document.loadText(versions[0]);
    int next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        writePage(versions[next]);
        next = 1 - next;
        state.ResumeTiming();
        benchmark::DoNotOptimize(commands.reload(&document));
    }
}

void BM_SetPlainTextOnly(benchmark::State &state)
{
    QPlainTextEdit editor;
    const QString text = samplePage(QStringLiteral("一"));
    for (auto _ : state)
        editor.setPlainText(text);
}

} // namespace

BENCHMARK(BM_ReadBytesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompareTrustingTheTimes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompareReadingTheBytes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reload, one_character_changed, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reload, whole_text_changed, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPlainTextOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    gFolder = &folder;
    return surimaru::bench::runGuiBenchmarks(argc, argv, [](QApplication &) {
        writePage(samplePage(QStringLiteral("一")));
    });
}
