/*
 * Checks how the three toolbars follow the window's state. It checks which Toolbar1 buttons stay
 * clickable with and without a document, that greyed buttons trigger nothing, and that the
 * toolbars sit between the menu bar and the client area. It also checks that the View items hide
 * and show them. Each test builds a fresh TestWindow and changes it by closing documents, running
 * items through w.run, or clicking. It then reads the enabled state and geometry of the real
 * widgets.
 */
#include "test_window.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

QToolBar *toolbar(MainWindow &window, const char *name)
{
    return window.findChild<QToolBar *>(QLatin1String(name));
}

// The keys of the buttons of a toolbar whose button widget can be clicked now.
QStringList clickableKeys(MainWindow &window, const char *name)
{
    QStringList keys;
    QToolBar *bar = toolbar(window, name);
    // Reads each button widget's enabled state, which decides whether a click gets through.
    // Separators are skipped and toolbar order is kept, so the result compares directly with a
    // list such as kAllToolbar1.
    for (QAction *action : bar->actions())
        if (!action->isSeparator() && bar->widgetForAction(action)->isEnabled())
            keys << action->objectName();
    return keys;
}

// Every Toolbar1 key in toolbar order. kAlwaysToolbar1 holds those that stay clickable with no
// document open.
const QStringList kAllToolbar1 = {"New", "Open", "Save", "Cut", "Copy", "Paste", "Delete", "Find", "Undo", "Time", "Ver"};
const QStringList kAlwaysToolbar1 = {"New", "Open", "Ver"};

// What to do before the checks: nothing; close the only document; close it and then run FileNew;
// or open a second document and close one.
enum class Steps { None, CloseLast, CloseLastThenNew, NewThenCloseOne };

} // namespace

// Registers Steps so it can be a column type in the test data.
Q_DECLARE_METATYPE(Steps)

class ToolbarStateTest : public QObject {
    Q_OBJECT
private slots:
    void enablingFollowsCommandState_data();
    void enablingFollowsCommandState();
    void disabledButtonRunsNothing_data();
    void disabledButtonRunsNothing();
    void toolbarsStackUnderMenuBar();
    void viewItemsShowAndHideToolbars_data();
    void viewItemsShowAndHideToolbars();
};

void ToolbarStateTest::enablingFollowsCommandState_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("toolbar1");
    QTest::addColumn<bool>("tagToolbars");
    QTest::newRow("無題0 open") << Steps::None << kAllToolbar1 << true;
    // With no document, Toolbar2 and Toolbar3 are disabled as a whole and only New, Open and Ver
    // remain on Toolbar1.
    QTest::newRow("last document closed") << Steps::CloseLast << kAlwaysToolbar1 << false;
    QTest::newRow("closed, then New") << Steps::CloseLastThenNew << kAllToolbar1 << true;
    QTest::newRow("two open, one closed") << Steps::NewThenCloseOne << kAllToolbar1 << true;
}

void ToolbarStateTest::enablingFollowsCommandState()
{
    QFETCH(Steps, steps);
    QFETCH(QStringList, toolbar1);
    QFETCH(bool, tagToolbars);
    TestWindow w;
    switch (steps) {
    case Steps::None:
        break;
    case Steps::CloseLast:
        QVERIFY(w.active()->close());
        QCOMPARE(w->documentCount(), 0);
        break;
    case Steps::CloseLastThenNew:
        QVERIFY(w.active()->close());
        w.run("FileNew");
        break;
    case Steps::NewThenCloseOne:
        w.run("FileNew");
        QVERIFY(w.active()->close());
        QCOMPARE(w->documentCount(), 1);
        break;
    }
    QCOMPARE(clickableKeys(*w, "Toolbar1"), toolbar1);
    QCOMPARE(toolbar(*w, "Toolbar2")->isEnabled(), tagToolbars);
    QCOMPARE(toolbar(*w, "Toolbar3")->isEnabled(), tagToolbars);
    // 26 and 24 are the button counts of Toolbar2 and Toolbar3: their 35 and 30 entries less 9 and
    // 6 separators.
    QCOMPARE(clickableKeys(*w, "Toolbar2").size(), tagToolbars ? 26 : 0);
    QCOMPARE(clickableKeys(*w, "Toolbar3").size(), tagToolbars ? 24 : 0);
}

void ToolbarStateTest::disabledButtonRunsNothing_data()
{
    QTest::addColumn<QString>("toolbar");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("item");
    QTest::newRow("Toolbar1 Save") << "Toolbar1" << "Save" << "FileSave";
    QTest::newRow("Toolbar1 Undo") << "Toolbar1" << "Undo" << "EditUndo";
    QTest::newRow("Toolbar2 Bold") << "Toolbar2" << "Bold" << "TagBold";
    QTest::newRow("Toolbar3 Prev") << "Toolbar3" << "Prev" << "Preview";
}

// With no document open, a greyed button raises no click.
void ToolbarStateTest::disabledButtonRunsNothing()
{
    QFETCH(QString, toolbar);
    QFETCH(QString, key);
    QFETCH(QString, item);
    TestWindow w;
    QVERIFY(w.active()->close());
    // The spy counts triggered on the item itself, so any route from the greyed button to the item
    // would show up.
    QSignalSpy ran(w->command(item), &QAction::triggered);
    QToolBar *bar = w->findChild<QToolBar *>(toolbar);
    // The button's action is found among the toolbar's children by its key, which is its object
    // name.
    QAction *button = bar->findChild<QAction *>(key);
    QTest::mouseClick(bar->widgetForAction(button), Qt::LeftButton);
    QCOMPARE(ran.count(), 0);
}

// Menu bar, Toolbar1, Toolbar3, Toolbar2, then the client area; each toolbar
// one row of 360 twips across the whole window, with every button showing.
void ToolbarStateTest::toolbarsStackUnderMenuBar()
{
    TestWindow w;
    // top walks down the window: each toolbar must start below the bottom of the one before it, in
    // the order Toolbar1, Toolbar3, Toolbar2.
    int top = w->menuBar()->geometry().bottom();
    for (const char *name : {"Toolbar1", "Toolbar3", "Toolbar2"}) {
        QToolBar *bar = toolbar(*w, name);
        QCOMPARE(w->toolBarArea(bar), Qt::TopToolBarArea);
        QVERIFY2(bar->geometry().top() > top, name);
        // 360 twips is a quarter inch, which is 24 pixels at 96 dots per inch.
        QCOMPARE(bar->height(), 24);
        QCOMPARE(bar->width(), w->width());
        for (QAction *action : bar->actions())
            QVERIFY2(bar->widgetForAction(action)->isVisible(), qPrintable(action->objectName()));
        top = bar->geometry().bottom();
    }
    // The MDI area, the client area, must start below the last toolbar.
    QVERIFY(w->mdiArea()->geometry().top() > top);
}

void ToolbarStateTest::viewItemsShowAndHideToolbars_data()
{
    QTest::addColumn<QString>("viewItem");
    QTest::addColumn<QStringList>("toggled");
    QTest::newRow("ViewTbrMain") << "ViewTbrMain" << QStringList{"Toolbar1"};
    QTest::newRow("ViewTbrHTML") << "ViewTbrHTML" << QStringList{"Toolbar2", "Toolbar3"};
}

// A hidden toolbar gives its room to the client area; the other toolbars stay.
void ToolbarStateTest::viewItemsShowAndHideToolbars()
{
    QFETCH(QString, viewItem);
    QFETCH(QStringList, toggled);
    TestWindow w;
    const int clientHeight = w->mdiArea()->height();

    w.run(viewItem);
    for (const char *name : {"Toolbar1", "Toolbar2", "Toolbar3"})
        QCOMPARE(toolbar(*w, name)->isVisible(), !toggled.contains(QLatin1String(name)));
    // QTRY waits for the layout to settle. Each hidden toolbar gives up its 24-pixel row, so
    // hiding both tag toolbars adds 48.
    QTRY_COMPARE(w->mdiArea()->height(), clientHeight + 24 * int(toggled.size()));

    // Running the same item again shows the toolbars, and the client area returns to its first
    // height.
    w.run(viewItem);
    for (const char *name : {"Toolbar1", "Toolbar2", "Toolbar3"})
        QVERIFY(toolbar(*w, name)->isVisible());
    QTRY_COMPARE(w->mdiArea()->height(), clientHeight);
}

QTEST_MAIN(ToolbarStateTest)
#include "tst_toolbar_state.moc"
