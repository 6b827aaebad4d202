// Adding list items with "<LI>の追加" writes all of them as one insertion.
// The baseline, measured in the same run, writes them one insertion per
// item, as many small edits. Both run at the middle of a document of the
// given size, for the largest number of items the dialog offers.

#include "dialogs/lists/list_texts.h"
#include "shell/document_window.h"
#include "shell/system_dialogs.h"
#include "shell/workspace.h"
#include "tags/insertion.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace surimaru;

constexpr int kMostItems = 998;

// A main window reduced to its one open document.
class OneDocument final : public Workspace {
public:
    explicit OneDocument(DocumentWindow *document) : m_document(document) {}
    DocumentWindow *activeDocument() const override { return m_document; }
    int documentCount() const override { return 1; }
    DocumentWindow *createDocument(const QString &) override { return m_document; }
    void setDocumentCommands(bool) override {}
    void setModifiedPanel(const QString &) override {}
    SystemDialogs &dialogs() const override { return m_dialogs; }
    QWidget *dialogOwner() const override { return nullptr; }

private:
    DocumentWindow *m_document;
    mutable QtSystemDialogs m_dialogs;
};

// Lines of 60 characters, about `bytes` in all.
QString documentOf(qsizetype bytes)
{
    const QString line = QString(59, u'x') + u'\n';
    return line.repeated(std::max<qsizetype>(1, bytes / line.size()));
}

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
