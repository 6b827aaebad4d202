/*
 * Checks Replace All on texts long enough to show a progress indicator, and on a shorter one that
 * shows none. The large text is built by repeating one row until it passes kLargeTextLength. The
 * expected result comes from QString::count and QString::replace applied to the same text. A
 * WorkWatcher attached to the main window before the click records the indicators and progress
 * values the window shows.
 */
#include "test_window.h"
#include "work_watcher.h"

#include "editing/find_dialogs.h"
#include "workspace/progress_indicator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// A text just over the length that shows progress, with many of each word
// the rows replace; 𩸽 (a surrogate pair) lands on slice edges now and then.
QString largeText()
{
    const QString row = QStringLiteral("<p>日本語の段落です。<b>太字</b>と𩸽<a href=\"next.htm\">次へ</a></p>\n");
    // Integer division rounds down, so the extra row makes the length exceed kLargeTextLength by
    // less than one row.
    return row.repeated(kLargeTextLength / row.size() + 1);
}

ReplaceDialog *openReplace(TestWindow &w, const QString &search, const QString &replacement)
{
    w.run(QStringLiteral("EditReplace"));
    auto *dialog = w->findChild<ReplaceDialog *>(QStringLiteral("Form15"));
    dialog->searchBox()->setText(search);
    dialog->replacementBox()->setText(replacement);
    return dialog;
}

} // namespace

class LargeReplaceTest : public QObject {
    Q_OBJECT
private slots:
    void replaceAllInALargeTextShowsProgressAndIsOneUndoStep_data();
    void replaceAllInALargeTextShowsProgressAndIsOneUndoStep();
    void replaceAllInASmallTextShowsNoProgress();
};

void LargeReplaceTest::replaceAllInALargeTextShowsProgressAndIsOneUndoStep_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");

    QTest::newRow("段落 -> longer") << "段落" << "paragraph, a longer word";
    QTest::newRow("<b>太字</b> -> shorter") << "<b>太字</b>" << "太";
    QTest::newRow("𩸽 -> removed") << "𩸽" << "";
}

void LargeReplaceTest::replaceAllInALargeTextShowsProgressAndIsOneUndoStep()
{
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    TestWindow w;
    const QString before = largeText();
    w.active()->loadText(before);
    w.active()->setChanged(false);
    // This is taken after loading, so the final check shows that Replace All and its Undo leave
    // the history exactly as it was.
    const int undoSteps = w.active()->textControl()->document()->availableUndoSteps();
    QString expected = before;
    const qsizetype count = before.count(search);
    expected.replace(search, replacement);
    ReplaceDialog *dialog = openReplace(w, search, replacement);

    WorkWatcher watcher(w.window.get());
    dialog->replaceAllButton()->click();

    // QVERIFY is used rather than QCOMPARE, which would print both texts this large on failure.
    QVERIFY(w.active()->text() == expected);
    QVERIFY(w.active()->isChanged());
    QCOMPARE(w.dialogs.messages.size(), 1);
    QCOMPARE(w.dialogs.messages.first().text, QString::number(count) + QStringLiteral("個の項目を置換しました。"));
    // Exactly one indicator appeared, reported at least five values accepted by progressOnlyRises
    // ending at 100, and was gone before the click returned.
    QCOMPARE(watcher.indicatorsSeen, 1);
    QVERIFY2(watcher.progress.size() >= 5, qPrintable(QString::number(watcher.progress.size())));
    QVERIFY(watcher.progressOnlyRises());
    QCOMPARE(watcher.progress.last(), 100);
    QVERIFY(!w->findChild<ProgressIndicator *>());

    // One edit: one Undo brings the old text back, and the history back to
    // where it was.
    w.run(QStringLiteral("EditUndo"));
    QVERIFY(w.active()->text() == before);
    QCOMPARE(w.active()->textControl()->document()->availableUndoSteps(), undoSteps);
}

void LargeReplaceTest::replaceAllInASmallTextShowsNoProgress()
{
    TestWindow w;
    // 100,000 rows of nine characters make 900,000 in all, which this test expects to stay under
    // the progress threshold.
    w.active()->loadText(QStringLiteral("<b>x</b>\n").repeated(100'000));
    ReplaceDialog *dialog = openReplace(w, QStringLiteral("x"), QStringLiteral("y"));

    WorkWatcher watcher(w.window.get());
    dialog->replaceAllButton()->click();

    QCOMPARE(w.active()->text(), QStringLiteral("<b>y</b>\n").repeated(100'000));
    QCOMPARE(watcher.ticks, 0);
    QCOMPARE(watcher.indicatorsSeen, 0);
}

QTEST_MAIN(LargeReplaceTest)
#include "tst_large_replace.moc"
