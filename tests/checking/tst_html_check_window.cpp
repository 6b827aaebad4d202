/*
 * Runs the HTML check from the main window of a TestWindow. A page is written as a UTF-8 file and
 * opened, and checkActiveDocument starts an HtmlCheckRun child. While the run works, a
 * QProgressDialog named HtmlCheckProgress is shown; then a CheckResultsWindow child lists the
 * findings. The helpers find the run and the results window by their object names, so "gone" means
 * findChild returns nullptr. checkAndWait waits for the run to end, the results to show and the
 * focus to settle. The tests cover activating a row, which leads back to the checked document even
 * when another is in front, the checked document being closed, reuse of one results window,
 * placement on screen, a large page with a live event loop, and cancel.
 */
#include "file_bytes.h"
#include "test_window.h"

#include "checking/check_results_window.h"
#include "checking/html_check_command.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Four findings, in this order: <foo> (error and warning), </foo>, and the
// <table> that is never closed.
const QString faultyPage = QStringLiteral(
    "<!DOCTYPE html>\n<html><head><title>見本</title></head>\n<body>\n"
    "<p>日本語<foo>x</foo></p>\n<table><tr><td>1</td></tr>\n</body></html>\n");

// Tidy finds nothing here, so the results list has no rows and the close button takes the focus.
const QString cleanPage = QStringLiteral(
    "<!DOCTYPE html>\n<html><head><title>見本</title></head>\n<body><p>日本語</p></body></html>\n");

// A clean page of about `characters`, large enough to show progress.
QString largePage(qsizetype characters)
{
    // The count is taken in QString characters rather than UTF-8 bytes, so 4'000'000 gives about
    // four million characters.
    const QString paragraph = QStringLiteral("<p class=\"note\">日本語の段落です。<b>太字</b></p>\n");
    return QStringLiteral("<!DOCTYPE html>\n<html><head><title>大きなページ</title></head>\n<body>\n")
        + paragraph.repeated(characters / paragraph.size()) + QStringLiteral("</body></html>\n");
}

// Writes the page as a UTF-8 file and opens it as the user would.
DocumentWindow *openPage(TestWindow &w, const QString &name, const QString &page)
{
    // The page goes through a real file and w.open, so it is loaded the way a user's file would
    // be.
    writeBytes(w.path(name), page.toUtf8());
    return w.open(w.path(name));
}

CheckResultsWindow *resultsWindow(TestWindow &w)
{
    return w->findChild<CheckResultsWindow *>(CheckResultsWindow::windowName());
}

HtmlCheckRun *runningCheck(TestWindow &w)
{
    return w->findChild<HtmlCheckRun *>(HtmlCheckRun::runName());
}

// Runs the check on the active document and waits until it has finished and
// the results window shows; its list then has the keyboard focus, or its
// close button when the list is empty.
CheckResultsWindow *checkAndWait(TestWindow &w)
{
    checkActiveDocument(*w);
    // QTRY_VERIFY returns from its enclosing function on failure, so it is wrapped in a lambda;
    // the test is still marked failed, but checkAndWait goes on and returns whatever resultsWindow
    // then finds.
    [&] { QTRY_VERIFY(!runningCheck(w) && resultsWindow(w) && resultsWindow(w)->isVisible()); }();
    CheckResultsWindow *results = resultsWindow(w);
    if (results) {
        // The results window must be the active window before its list or close button can hold
        // the focus.
        QApplication::setActiveWindow(results);
        QWidget *focus = results->list()->topLevelItemCount() > 0
            ? static_cast<QWidget *>(results->list())
            : results->findChild<QPushButton *>("cmdClose");
        [&] { QTRY_VERIFY(focus->hasFocus()); }();
    }
    return results;
}

} // namespace

class HtmlCheckWindowTest : public QObject {
    Q_OBJECT
private slots:
    void activatingARowMovesTheCaret_data();
    void activatingARowMovesTheCaret();
    void cleanPageSaysNothingWasFound();
    void resultsSitBelowTheTextOnTheScreen();
    void findingsOfAClosedDocumentGoNowhere();
    void checkingAgainReusesTheWindow();
    void withoutADocumentNothingHappens();
    void largePageShowsProgressAndTheWindowKeepsPainting();
    void cancelLeavesEverythingAsItWas();
};

// The rows follow faultyPage's findings: row 0 is the error on <foo>, row 2 is </foo> and row 3 is
// the unclosed <table>; atCaret is the text expected at the caret.
void HtmlCheckWindowTest::activatingARowMovesTheCaret_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("atCaret");

    QTest::newRow("first row, Enter") << 0 << "Enter" << "<foo>";
    QTest::newRow("third row, Return") << 2 << "Return" << "</foo>";
    QTest::newRow("fourth row, double-click") << 3 << "double-click" << "<table>";
}

void HtmlCheckWindowTest::activatingARowMovesTheCaret()
{
    QFETCH(int, row);
    QFETCH(QString, how);
    QFETCH(QString, atCaret);

    TestWindow w;
    DocumentWindow *checked = openPage(w, "faulty.htm", faultyPage);
    CheckResultsWindow *results = checkAndWait(w);
    QVERIFY(results);
    QCOMPARE(results->list()->topLevelItemCount(), 4);
    QCOMPARE(results->summary(), QString("エラー 1 件、警告 3 件"));
    QCOMPARE(results->list()->topLevelItem(0)->text(0), QString("エラー"));
    QCOMPARE(results->list()->topLevelItem(0)->text(1), QString("4"));
    QCOMPARE(results->list()->topLevelItem(0)->text(2), QString("7"));
    QCOMPARE(results->list()->topLevelItem(0)->text(3), QString("<foo> is not recognized!"));

    // Another document comes in front before the row is activated.
    w.run("FileNew");
    QVERIFY(w.active() != checked);
    QApplication::setActiveWindow(results);
    QTRY_VERIFY(results->list()->hasFocus());

    // The first click makes the item current, and the double-click that follows activates it. For
    // the keys, one Down press per row moves from the first row, which is current when the list
    // takes the focus.
    if (how == "double-click") {
        QTreeWidgetItem *item = results->list()->topLevelItem(row);
        const QPoint centre = results->list()->visualItemRect(item).center();
        QTest::mouseClick(results->list()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(results->list()->viewport(), Qt::LeftButton, {}, centre);
    } else {
        for (int i = 0; i < row; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), how == "Enter" ? Qt::Key_Enter : Qt::Key_Return);
    }

    // The checked document is active again, its text has the focus, and the caret sits at the
    // fault with nothing selected.
    QCOMPARE(w.active(), checked);
    QTRY_VERIFY(checked->textControl()->hasFocus());
    QCOMPARE(checked->selLength(), 0);
    QCOMPARE(checked->text().mid(checked->selStart(), atCaret.size()), atCaret);
    // The document holds the page less its last newline; activating a row moves only the caret and
    // must not mark the document changed.
    QCOMPARE(checked->text(), faultyPage.chopped(1));
    QVERIFY(!checked->isChanged());
}

void HtmlCheckWindowTest::cleanPageSaysNothingWasFound()
{
    TestWindow w;
    DocumentWindow *checked = openPage(w, "clean.htm", cleanPage);
    CheckResultsWindow *results = checkAndWait(w);
    QVERIFY(results);

    QCOMPARE(results->summary(), QString("問題は見つかりませんでした。"));
    QCOMPARE(results->list()->topLevelItemCount(), 0);
    // The title names the checked document by its caption.
    QVERIFY(results->windowTitle().contains(checked->caption()));
}

void HtmlCheckWindowTest::resultsSitBelowTheTextOnTheScreen()
{
    TestWindow w;
    openPage(w, "faulty.htm", faultyPage);
    CheckResultsWindow *results = checkAndWait(w);
    QVERIFY(results);

    // The frame must fit in the screen's available area, start below the main window's centre and
    // be as wide as the main window.
    const QRect area = w->screen()->availableGeometry();
    const QRect frame = results->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y())
                                                  .arg(frame.width()).arg(frame.height())));
    QVERIFY(frame.top() > w->frameGeometry().center().y());
    QCOMPARE(results->width(), w->width());
}

void HtmlCheckWindowTest::findingsOfAClosedDocumentGoNowhere()
{
    TestWindow w;
    DocumentWindow *checked = openPage(w, "faulty.htm", faultyPage);
    CheckResultsWindow *results = checkAndWait(w);
    QVERIFY(results);
    // The QPointer turns null once the window is deleted, which closeWithoutAsking leads to after
    // the event loop runs.
    const QPointer<DocumentWindow> guard = checked;
    checked->closeWithoutAsking();
    QTRY_VERIFY(!guard);

    QApplication::setActiveWindow(results);
    QTRY_VERIFY(results->list()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // Activating a row of a closed document changes only the summary; there is no window left to
    // move a caret in.
    QCOMPARE(results->summary(), QString("チェックした文書は閉じられています。"));
}

void HtmlCheckWindowTest::checkingAgainReusesTheWindow()
{
    TestWindow w;
    openPage(w, "faulty.htm", faultyPage);
    QVERIFY(checkAndWait(w));
    DocumentWindow *clean = openPage(w, "clean.htm", cleanPage);
    CheckResultsWindow *results = checkAndWait(w);
    QVERIFY(results);

    // The second check writes into the first results window instead of making another, and its
    // rows and title now follow the clean page.
    QCOMPARE(w->findChildren<CheckResultsWindow *>().size(), 1);
    QCOMPARE(results->list()->topLevelItemCount(), 0);
    QVERIFY(results->windowTitle().contains(clean->caption()));
}

void HtmlCheckWindowTest::withoutADocumentNothingHappens()
{
    TestWindow w;
    // Every document is closed, so the check has no active document to work on.
    for (DocumentWindow *document : w->documents())
        document->closeWithoutAsking();
    QTRY_VERIFY(!w.active());
    checkActiveDocument(*w);
    // With no document, checkActiveDocument starts no run and shows no results window.
    QVERIFY(!runningCheck(w));
    QVERIFY(!resultsWindow(w));
}

void HtmlCheckWindowTest::largePageShowsProgressAndTheWindowKeepsPainting()
{
    TestWindow w;
    DocumentWindow *checked = openPage(w, "large.htm", largePage(4'000'000));
    QWidget *viewport = checked->textControl()->viewport();

    // While the check runs, the event loop turns: a timer asks the text to
    // repaint and notes how far the progress dialog has come.
    int paints = 0;
    QSet<int> progressSeen;
    // Counts Paint events on the viewport and returns false, so the painting itself goes on as
    // normal.
    struct PaintCounter : QObject {
        int &count;
        explicit PaintCounter(int &paintCount) : count(paintCount) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
    } counter(paints);
    viewport->installEventFilter(&counter);

    checkActiveDocument(*w);
    // The progress dialog is already shown when checkActiveDocument returns, before any result, so
    // the check runs beyond that call.
    QPointer<QProgressDialog> progress = w->findChild<QProgressDialog *>("HtmlCheckProgress");
    QVERIFY(progress);
    QVERIFY(progress->isVisible());
    QVERIFY(!resultsWindow(w));

    QTimer ticks;
    connect(&ticks, &QTimer::timeout, [&] {
        viewport->update();
        if (progress && progress->isVisible())
            progressSeen << progress->value();
    });
    // Every 5 ms the timer asks for a repaint and notes the progress value. Both happen only if
    // the event loop turns during the check, so three paints and two distinct values prove it kept
    // running.
    ticks.start(5);
    // A page of four million characters can take long, so the wait is 60 seconds rather than
    // QTRY's default.
    QTRY_VERIFY_WITH_TIMEOUT(resultsWindow(w) && resultsWindow(w)->isVisible(), 60000);
    const int paintsWhileChecking = paints;
    ticks.stop();

    QVERIFY2(paintsWhileChecking >= 3, qPrintable(QString::number(paintsWhileChecking)));
    QVERIFY2(progressSeen.size() >= 2, qPrintable(QString::number(progressSeen.size())));
    // When the results show, the progress dialog is hidden or already deleted.
    QVERIFY(!progress || !progress->isVisible());
    QCOMPARE(resultsWindow(w)->summary(), QString("問題は見つかりませんでした。"));
    QTRY_VERIFY(!runningCheck(w));
}

void HtmlCheckWindowTest::cancelLeavesEverythingAsItWas()
{
    TestWindow w;
    DocumentWindow *checked = openPage(w, "large.htm", largePage(4'000'000));
    // The caret at 1000 and the text are recorded, so the test can show that cancel changed
    // neither of them.
    checked->setSelStart(1000);
    const QString text = checked->text();

    checkActiveDocument(*w);
    QPointer<QProgressDialog> progress = w->findChild<QProgressDialog *>("HtmlCheckProgress");
    QVERIFY(progress && progress->isVisible());
    auto *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QString("キャンセル"));
    // The cancel button is the dialog's only QPushButton, so findChild without a name reaches it.
    QTest::mouseClick(cancel, Qt::LeftButton);

    // The dialog stays hidden while the worker comes to its end.
    bool shownAgain = false;
    QTimer ticks;
    // The 1 ms timer notes whether the dialog appears again at any moment while the worker comes
    // to its end.
    connect(&ticks, &QTimer::timeout, [&] { shownAgain = shownAgain || (progress && progress->isVisible()); });
    ticks.start(1);
    QVERIFY(!progress->isVisible());
    QTRY_VERIFY(!runningCheck(w));
    // Once the run is gone, the progress dialog has been deleted too.
    QVERIFY(!progress);
    QVERIFY(!shownAgain);
    QVERIFY(!resultsWindow(w));
    QCOMPARE(checked->text(), text);
    QVERIFY(!checked->isChanged());
    QCOMPARE(checked->selStart(), 1000);
    QCOMPARE(w.active(), checked);
}

// The tests show widgets, so they need the full QApplication main.
QTEST_MAIN(HtmlCheckWindowTest)
#include "tst_html_check_window.moc"
