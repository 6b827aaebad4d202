// The recovery journal of a 5 MB page: what a key press costs with the
// journal watching (beside the same key press without it), what the GUI
// thread does when the pause comes (taking the text), and what the worker
// thread does (checksum, atomic write with fsync) beside a bare write.
#include "storage/recovery_folder.h"
#include "storage/recovery_journal.h"
#include "storage/recovery_record.h"
#include "gui_benchmarks.h"
#include "sample_page.h"
#include "shell/document_journal.h"
#include "workspace/document_window.h"

#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <unistd.h>

using namespace surimaru;

namespace {

// Set by main's set-up callback before any benchmark runs; every benchmark takes its file paths
// from this folder.
QTemporaryDir *gFolder = nullptr;

const QString &samplePage()
{
    // The rows alone, all alike, about 3.6 million characters, built once and shared by every
    // benchmark here.
    return bench::sampleRows();
}

void typeOneKey(DocumentWindow &document)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // sendEvent delivers the key at once, so the timed loop holds the edit and whatever the
    // watcher does on it.
    QCoreApplication::sendEvent(document.textControl(), &press);
}

void BM_KeyPress(benchmark::State &state, bool journaled)
{
    DocumentWindow document(QStringLiteral("無題1"));
    document.loadText(samplePage());
    RecoveryJournal journal(gFolder->filePath(QStringLiteral("keys")), QStringLiteral("bench"));
    DocumentJournal watcher(journal);
    // Only this flag differs between the two registered variants, so their difference is the
    // watcher's cost per key.
    if (journaled)
        watcher.watch(&document);
    // Each iteration types one more "a", so the text grows by one character per key as the run
    // goes on.
    for (auto _ : state)
        typeOneKey(document);
}

void BM_TakeTextAtThePause(benchmark::State &state)
{
    DocumentWindow document(QStringLiteral("無題1"));
    document.loadText(samplePage());
    for (auto _ : state) {
        RecoveryRecord record;
        // Only the copy of the text is timed; serialising and writing are measured on their own
        // below.
        record.text = document.text();
        benchmark::DoNotOptimize(record);
    }
}

void BM_WriteJournal(benchmark::State &state)
{
    RecoveryRecord record;
    record.caption = QStringLiteral("無題1");
    record.text = samplePage();
    const QString path = gFolder->filePath(QStringLiteral("journal"));
    for (auto _ : state)
        benchmark::DoNotOptimize(writeFileAtomically(path, serializeRecoveryRecord(record)));
    // The bytes counted are the page's UTF-8 size, not the serialised record's, so throughput
    // compares directly with BM_WriteBytesOnly.
    state.SetBytesProcessed(state.iterations() * samplePage().toUtf8().size());
}

void BM_WriteBytesOnly(benchmark::State &state)
{
    const QByteArray bytes = samplePage().toUtf8();
    const QString path = gFolder->filePath(QStringLiteral("plain"));
    for (auto _ : state) {
        // Opening WriteOnly truncates the same file each time; flush, then fsync, so the bytes
        // reach the disk like the journal's write.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.flush();
        ::fsync(file.handle());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK_CAPTURE(BM_KeyPress, journaled, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_KeyPress, not_journaled, false)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TakeTextAtThePause)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBytesOnly)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return surimaru::bench::runGuiBenchmarks(argc, argv, [](QApplication &) {
        // Static, so the folder outlives this callback and stays for every benchmark run after it.
        static QTemporaryDir folder;
        gFolder = &folder;
    });
}
