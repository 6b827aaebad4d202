// Opening and saving a 5 MB HTML page, beside the plain cost of reading its
// bytes and of handing its text to a QPlainTextEdit.
#include "storage/document_file.h"
#include "storage/text_encoding.h"
#include "workspace/document_window.h"
#include "gui_benchmarks.h"
#include "sample_page.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace surimaru;

namespace {

// Set by main to a folder that lives for the whole run; every path helper reads through it, so no
// benchmark may run before main has set it.
QTemporaryDir *gFolder = nullptr;

using bench::samplePage;

// One sample per encoding, side by side in the same folder and named after encodingName, so each
// open, read and write benchmark finds the file that writeSample made for its own encoding.
QString pathFor(Encoding encoding)
{
    return gFolder->filePath(encodingName(encoding) + QStringLiteral(".htm"));
}

// Only the encoding is set; the other FileFormat fields keep their defaults. A file that cannot be
// created stops the whole run, since the reading benchmarks need it.
void writeSample(Encoding encoding)
{
    FileFormat format;
    format.encoding = encoding;
    QFile file(pathFor(encoding));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write sample");
    file.write(encodeDocument(samplePage(), format).bytes);
}

void BM_OpenDocument(benchmark::State &state, Encoding encoding)
{
    // One window reused for every round, so each load replaces the text of the round before.
    DocumentWindow document(QStringLiteral("bench"));
    for (auto _ : state) {
        ReadOutcome outcome = readDocumentFile(pathFor(encoding));
        document.loadText(outcome.document.text);
        benchmark::DoNotOptimize(outcome.status);
    }
    // Throughput counts the encoded file's size on disk, not the text's length, so the two
    // encodings are weighed by the bytes actually read.
    state.SetBytesProcessed(state.iterations() * QFileInfo(pathFor(encoding)).size());
}

void BM_ReadBytesOnly(benchmark::State &state, Encoding encoding)
{
    for (auto _ : state) {
        QFile file(pathFor(encoding));
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(pathFor(encoding)).size());
}

// The editor's share of opening, with no reading or decoding: the same text handed over again each
// round.
void BM_SetPlainTextOnly(benchmark::State &state)
{
    QPlainTextEdit editor;
    const QString text = samplePage();
    for (auto _ : state)
        editor.setPlainText(text);
}

void BM_SaveDocument(benchmark::State &state, Encoding encoding)
{
    DocumentWindow document(QStringLiteral("bench"));
    document.loadText(samplePage());
    FileFormat format;
    format.encoding = encoding;
    const QString path = gFolder->filePath(QStringLiteral("saved.htm"));
    for (auto _ : state) {
        // Encoding is timed along with the write, and every round overwrites the same saved.htm.
        const QByteArray bytes = encodeDocument(document.text(), format).bytes;
        benchmark::DoNotOptimize(writeFileSafely(path, bytes));
    }
}

// Encoding alone: in Shift_JIS it includes reading the bytes back to find
// characters that would come back as others.
void BM_EncodeOnly(benchmark::State &state, Encoding encoding)
{
    const QString text = samplePage();
    FileFormat format;
    format.encoding = encoding;
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeDocument(text, format));
}

void BM_WriteBytesOnly(benchmark::State &state, Encoding encoding)
{
    // The sample's bytes are read once, outside the timing, so each round times only the write.
    QFile source(pathFor(encoding));
    source.open(QIODevice::ReadOnly);
    const QByteArray bytes = source.readAll();
    const QString path = gFolder->filePath(QStringLiteral("plain.htm"));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        // Flushing first moves QFile's buffered bytes into the descriptor; without it fsync could
        // run before they are there, and the figure would miss the wait for the disk.
        file.flush();
        ::fsync(file.handle());
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_OpenDocument, utf8, Encoding::Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenDocument, shift_jis, Encoding::ShiftJis)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBytesOnly, utf8, Encoding::Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBytesOnly, shift_jis, Encoding::ShiftJis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetPlainTextOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveDocument, utf8, Encoding::Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveDocument, shift_jis, Encoding::ShiftJis)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodeOnly, utf8, Encoding::Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodeOnly, shift_jis, Encoding::ShiftJis)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteBytesOnly, utf8, Encoding::Utf8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteBytesOnly, shift_jis, Encoding::ShiftJis)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The folder lives on main's stack, so the samples outlast every benchmark and are removed
    // when main returns.
    QTemporaryDir folder;
    gFolder = &folder;
    return surimaru::bench::runGuiBenchmarks(argc, argv, [](QApplication &) {
        writeSample(Encoding::Utf8);
        writeSample(Encoding::ShiftJis);
    });
}
