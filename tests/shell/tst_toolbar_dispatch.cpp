/*
 * Checks that clicking a toolbar button runs exactly the menu item it stands for. Buttons are
 * found by the toolbar's object name and the action's key, and a CommandLog in Silenced mode lists
 * which items ran. The cases cover: real effects of New and Open, look-alike item pairs, a button
 * whose item is greyed, hidden or inside a hidden menu, and an about box that must be modal.
 * Separately, runToolbarKey is called without a click to test each table's key lookup.
 */
#include "test_window.h"
#include "toolbar_command_log.h"

#include "shell/toolbar_tables.h"
#include "shell/toolbars.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Returns the widget the named toolbar shows for the action whose object name is key, or null if
// the toolbar or key is not found.
QWidget *buttonOf(MainWindow &window, const QString &toolbar, const QString &key)
{
    auto *bar = window.findChild<QToolBar *>(toolbar);
    if (!bar)
        return nullptr;
    for (QAction *action : bar->actions())
        if (action->objectName() == key)
            return bar->widgetForAction(action);
    return nullptr;
}

// Waits for the next modal window, notes its object name and whether it is
// modal, and closes it.
class ModalCloser : public QObject {
public:
    ModalCloser()
    {
        // A 10 ms timer polls for a modal window, because the click that opens the window returns
        // only after it closes. The first modal window found is recorded and closed, and polling
        // stops.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            m_timer.stop();
            seenName = modal->objectName();
            // Read before closing, since the check is that the window was modal while it was
            // shown.
            seenModal = modal->isModal();
            modal->close();
        });
        // Polling starts in the constructor, so the closer must exist before the click that opens
        // the window.
        m_timer.start(10);
    }
    QString seenName;
    bool seenModal = false;

private:
    QTimer m_timer;
};

} // namespace

class ToolbarDispatchTest : public QObject {
    Q_OBJECT
private slots:
    void newButtonOpensUntitledDocument();
    void openButtonAsksForAFile();
    void versionButtonShowsAboutBoxModally();
    void lookalikeButtonsRunDifferentItems_data();
    void lookalikeButtonsRunDifferentItems();
    void buttonRunsItsItemWhateverItsState_data();
    void buttonRunsItsItemWhateverItsState();
    void greyedItemStillRunsItsCommand();
    void keyLookup_data();
    void keyLookup();
};

void ToolbarDispatchTest::newButtonOpensUntitledDocument()
{
    TestWindow w;
    QTest::mouseClick(buttonOf(*w, "Toolbar1", "New"), Qt::LeftButton);
    // The click adds a second document beside the starting 無題0, and the new one is captioned 無題1.
    QCOMPARE(w->documentCount(), 2);
    QCOMPARE(w.active()->caption(), QStringLiteral("無題1"));
}

void ToolbarDispatchTest::openButtonAsksForAFile()
{
    TestWindow w;
    // The fake dialogs answer the next open request with an empty name. The request is still
    // counted, but no document is added.
    w.dialogs.openAnswers.enqueue(QString());   // cancel
    QTest::mouseClick(buttonOf(*w, "Toolbar1", "Open"), Qt::LeftButton);
    QCOMPARE(w.dialogs.openRequests.size(), 1);
    QCOMPARE(w->documentCount(), 1);
}

// The button returns only once the modal about box has closed, as the menu
// item does.
void ToolbarDispatchTest::versionButtonShowsAboutBoxModally()
{
    TestWindow w;
    ModalCloser closer;
    QTest::mouseClick(buttonOf(*w, "Toolbar1", "Ver"), Qt::LeftButton);
    // Form7 is the object name expected for the about box.
    QCOMPARE(closer.seenName, QStringLiteral("Form7"));
    QVERIFY(closer.seenModal);
    // The click returned only after the box closed, so no modal window remains.
    QVERIFY(!QApplication::activeModalWidget());
}

void ToolbarDispatchTest::lookalikeButtonsRunDifferentItems_data()
{
    // Each row names a button, the item it must run, and a similar item that it must not run.
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("notItem");
    QTest::newRow("Time: date and time, not time alone") << "Toolbar1" << "Time" << "EditTimeDate" << "EditTimeTime";
    QTest::newRow("A: link dialog, not the bare tag") << "Toolbar2" << "A" << "TagLinkForm5" << "TagLinkNomal";
    QTest::newRow("Font: font dialog") << "Toolbar2" << "Font" << "TagFontSet" << "TagFontNomal";
    QTest::newRow("FontNomalP: bare font tag") << "Toolbar2" << "FontNomalP" << "TagFontNomal" << "TagFontSet";
    QTest::newRow("TR: row dialog") << "Toolbar3" << "TR" << "TagTR" << "TagTRNomal";
    QTest::newRow("TRNomal: bare row tags") << "Toolbar3" << "TRNomal" << "TagTRNomal" << "TagTR";
    QTest::newRow("H1: heading dialog") << "Toolbar2" << "H1" << "TagH" << "TagLabel";
    QTest::newRow("Find: find, not replace") << "Toolbar1" << "Find" << "EditFind" << "EditReplace";
}

void ToolbarDispatchTest::lookalikeButtonsRunDifferentItems()
{
    QFETCH(QString, toolbar);
    QFETCH(QString, key);
    QFETCH(QString, item);
    QFETCH(QString, notItem);
    TestWindow w;
    // The look-alike is an item of its own in the menu tree: a row naming no
    // item, or the button's own item, would prove nothing.
    QAction *lookalike = w->command(notItem);
    QVERIFY2(lookalike, qPrintable(notItem));
    QVERIFY(lookalike != w->command(item));
    CommandLog log(*w, CommandLog::Commands::Silenced);
    QTest::mouseClick(buttonOf(*w, toolbar, key), Qt::LeftButton);
    // Exactly the button's item ran, so the look-alike did not.
    QCOMPARE(log.ran(), QStringList{item});
}

void ToolbarDispatchTest::buttonRunsItsItemWhateverItsState_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("item enabled and shown") << "as built";
    QTest::newRow("Edit menu opened with nothing selected") << "Edit menu opened";
    QTest::newRow("item greyed") << "item disabled";
    QTest::newRow("item hidden") << "item hidden";
    QTest::newRow("its menu hidden") << "menu hidden";
}

// Opening the Edit menu without a selection greys EditCut while the Cut
// button stays usable; a click on it runs EditCut all the same.
void ToolbarDispatchTest::buttonRunsItsItemWhateverItsState()
{
    QFETCH(QString, state);
    TestWindow w;
    QAction *cut = w->command("EditCut");
    QMenu *editMenu = w->menu("Edit");
    if (state == "Edit menu opened") {
        // Popping the Edit menu up and hiding it at once lets the menu update its items for an
        // empty selection, which greys EditCut. The check proves that state was reached.
        editMenu->popup(w->mapToGlobal(QPoint(10, 10)));
        editMenu->hide();
        QVERIFY(!cut->isEnabled());
    } else if (state == "item disabled") {
        cut->setEnabled(false);
    } else if (state == "item hidden") {
        cut->setVisible(false);
    } else if (state == "menu hidden") {
        // Hides the whole Edit menu in the menu bar, not just the item.
        editMenu->menuAction()->setVisible(false);
    }
    CommandLog log(*w, CommandLog::Commands::Silenced);
    QWidget *button = buttonOf(*w, "Toolbar1", "Cut");
    // The button must stay clickable in every state, since a greyed button would receive no click
    // at all.
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(log.ran(), QStringList{"EditCut"});
}

// Not only the item's signal: its real command runs.
void ToolbarDispatchTest::greyedItemStillRunsItsCommand()
{
    TestWindow w;
    // No CommandLog is made here, so the click must still produce a real new document even with
    // FileNew greyed.
    w->command("FileNew")->setEnabled(false);
    QTest::mouseClick(buttonOf(*w, "Toolbar1", "New"), Qt::LeftButton);
    QCOMPARE(w.active()->caption(), QStringLiteral("無題1"));
}

void ToolbarDispatchTest::keyLookup_data()
{
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("item");   // empty: nothing runs
    QTest::newRow("Toolbar2 [Bold]") << "Toolbar2" << "Bold" << "TagBold";
    QTest::newRow("Toolbar2 [under]") << "Toolbar2" << "under" << "TagUnder";
    QTest::newRow("Toolbar3 [form]") << "Toolbar3" << "form" << "Tagformaction";
    // Keys match only with exact case and only within their own toolbar. An empty key runs
    // nothing.
    QTest::newRow("Toolbar2 [bold]: case counts") << "Toolbar2" << "bold" << "";
    QTest::newRow("Toolbar2 [Under]: case counts") << "Toolbar2" << "Under" << "";
    QTest::newRow("Toolbar3 [Bold]: another toolbar's key") << "Toolbar3" << "Bold" << "";
    QTest::newRow("Toolbar2 [New]: another toolbar's key") << "Toolbar2" << "New" << "";
    QTest::newRow("Toolbar1 [Nope]") << "Toolbar1" << "Nope" << "";
    QTest::newRow("Toolbar1 []") << "Toolbar1" << "" << "";
}

// The click handler of each toolbar knows exactly its own keys.
void ToolbarDispatchTest::keyLookup()
{
    QFETCH(QString, toolbar);
    QFETCH(QString, key);
    QFETCH(QString, item);
    TestWindow w;
    CommandLog log(*w, CommandLog::Commands::Silenced);
    // The table is looked up by toolbar name. runToolbarKey returns whether the key was found and
    // an item ran.
    const ToolbarTable *table = toolbarTable(toolbar);
    QVERIFY(table);
    QCOMPARE(runToolbarKey(w->commands(), *table, key), !item.isEmpty());
    QCOMPARE(log.ran(), item.isEmpty() ? QStringList() : QStringList{item});
}

QTEST_MAIN(ToolbarDispatchTest)
#include "tst_toolbar_dispatch.moc"
