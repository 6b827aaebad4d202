/*
 * Tests the main window's shell through its real menus. The menu tree must have the right titles,
 * captions, shortcuts and order, and two items may share an access letter. With no document some
 * menus hide and the document-bound file commands are disabled, and some shortcuts act only while
 * their menu is shown. Edit items are refreshed when their menu opens, and the tests also cover
 * the status panels, the document list in the window menu, the ways to pop up the tag menu, tiling
 * and icon arrangement, and destroying a shown window that holds documents. Helpers read the
 * visible menu titles, count the triggers of a named command after a key press, and record how a
 * style is asked to draw menu items.
 */
#include "test_window.h"

#include "shell/status_panels.h"
#include "shell/window_arrangement.h"

#include <QActionGroup>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QSignalSpy>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Hidden menus are left out, so the list shows which menus the current state leaves visible.
QStringList menuBarTitles(MainWindow &window)
{
    QStringList titles;
    for (QAction *action : window.menuBar()->actions())
        if (action->isVisible())
            titles << action->text();
    return titles;
}

// Presses a key chord in the focused widget of the active main window and
// says whether the named menu item ran.
bool chordRuns(TestWindow &w, const QString &item, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QSignalSpy spy(w->command(item), &QAction::triggered);
    // With no focused widget, the chord goes to the main window itself.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : w.window.get();
    QTest::keyClick(target, key, modifiers);
    // Exactly one trigger counts as running; none or a double trigger do not.
    return spy.count() == 1;
}

// The check mark each menu item is drawn with, by item text, as the menu
// asks its style to draw the items.
class MenuCheckMarks : public QProxyStyle {
public:
    // Records each menu item's check type under its text, then draws as usual, so the test can
    // read which mark an item was drawn with.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            item && element == CE_MenuItem)
            drawn[item->text] = item->checkType;
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    // Mutable because drawControl is const; a later draw of the same text overwrites the earlier
    // entry.
    mutable QHash<QString, QStyleOptionMenuItem::CheckType> drawn;
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void menuTreeIsBuiltWithNamesCaptionsAndShortcuts();
    void sharedAccessKeysAreKept();
    void commandStateShowsAndHidesMenus();
    void shortcutsActOnlyWhileTheirMenusAreShown_data();
    void shortcutsActOnlyWhileTheirMenusAreShown();
    void editMenuOpeningFollowsTheSelection();
    void panelsFollowTheActiveDocument();
    void viewItemToggleTheStatusBar();
    void windowMenuListsTheDocuments();
    void popupTriggersShowTheTagMenu_data();
    void popupTriggersShowTheTagMenu();
    void tilingFillsTheClientArea();
    void iconsLineUpAlongTheBottom();
    void destroyedWhileShownWithItsDocuments();
};

// Closing every top-level QMenu also covers popups that a failed comparison left open before the
// test reached its own close.
void MainWindowTest::init()
{
    // Each test starts with nothing left open by the one before.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMenu *>(widget))
            widget->close();
}

void MainWindowTest::menuTreeIsBuiltWithNamesCaptionsAndShortcuts()
{
    TestWindow w;
    // All seven menus are visible while a document is open.
    QCOMPARE(menuBarTitles(*w), (QStringList{"ファイル(&F)", "編集(&E)", "タグ(&T)", "タグ登録(&T)",
                                            "表示(&V)", "ウィンドウ(&W)", "ヘルプ(&H)"}));
    QCOMPARE(w->command("FileOpen")->text(), QStringLiteral("ファイルを開く(&O)..."));
    QCOMPARE(w->command("FileNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    QCOMPARE(w->command("EditDelete")->shortcut(), QKeySequence(Qt::Key_Delete));
    QCOMPARE(w->command("T8")->shortcut(), QKeySequence(Qt::Key_F8));
    QCOMPARE(w->command("QUOT")->text(), QStringLiteral("\""));
    QCOMPARE(w->command("TagComment")->text(), QStringLiteral("コメント(&<!-- -->)"));
    // Items sit in their submenus, in order, with the separators.
    const QList<QAction *> colors = w->menu("TagColor")->actions();
    QCOMPARE(colors.size(), 11);
    QCOMPARE(colors[0]->objectName(), QStringLiteral("TagColorGet"));
    QVERIFY(colors[2]->isSeparator());
    QCOMPARE(colors[10]->objectName(), QStringLiteral("TagPurple"));
    QCOMPARE(w->menu("TagColor")->menuAction()->text(), QStringLiteral("色(&C)"));
    QCOMPARE(w->menu("HTMLTag")->actions().size(), 24);
    QVERIFY(w->command("ViewTbrMain")->isChecked());
    QVERIFY(w->command("ViewStatusbar")->isChecked());
}

void MainWindowTest::sharedAccessKeysAreKept()
{
    TestWindow w;
    // Several items share a letter; the captions keep it for each.
    QStringList withS;
    for (QAction *action : w->menu("HTMLTag")->actions())
        if (action->text().contains(QStringLiteral("(&S)")))
            withS << action->text();
    // Exactly two HTMLTag items carry (&S), in menu order.
    QCOMPARE(withS, (QStringList{"文字スタイル(&S)", "特殊な文字(&S)"}));

    // Pressing the shared letter moves between them and opens nothing;
    // Enter opens the highlighted one.
    QMenu *tag = w->menu("HTMLTag");
    tag->popup({0, 0});
    // Because the letter is shared, each press only moves the highlight: TagStyle, Tokushu,
    // TagStyle, then Tokushu again after the fourth press. Return then opens that one.
    QTest::keyClick(tag, Qt::Key_S);
    QCOMPARE(tag->activeAction(), w->menu("TagStyle")->menuAction());
    QVERIFY(!w->menu("TagStyle")->isVisible());
    QTest::keyClick(tag, Qt::Key_S);
    QCOMPARE(tag->activeAction(), w->menu("Tokushu")->menuAction());
    QTest::keyClick(tag, Qt::Key_S);
    QCOMPARE(tag->activeAction(), w->menu("TagStyle")->menuAction());
    QTest::keyClick(tag, Qt::Key_S);
    QTest::keyClick(tag, Qt::Key_Return);
    QVERIFY(w->menu("Tokushu")->isVisible());
    w->menu("Tokushu")->close();
    tag->close();
}

void MainWindowTest::commandStateShowsAndHidesMenus()
{
    TestWindow w;
    // Closing the only document leaves three menus. The five file commands that need a document
    // are disabled, while FileNew stays enabled.
    w.run("FileClose");
    QCOMPARE(menuBarTitles(*w), (QStringList{"ファイル(&F)", "表示(&V)", "ヘルプ(&H)"}));
    for (const char *item : {"FileSave", "FileSaveAs", "FilePageStyle", "FIlePrint", "FileClose"})
        QVERIFY2(!w->command(item)->isEnabled(), item);
    QVERIFY(w->command("FileNew")->isEnabled());

    w.run("FileNew");
    // A new document brings back all seven menus and re-enables the five commands.
    QCOMPARE(menuBarTitles(*w).size(), 7);
    for (const char *item : {"FileSave", "FileSaveAs", "FilePageStyle", "FIlePrint", "FileClose"})
        QVERIFY2(w->command(item)->isEnabled(), item);
}

void MainWindowTest::shortcutsActOnlyWhileTheirMenusAreShown_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("runsWithDocument");
    QTest::addColumn<bool>("runsWithoutDocument");

    // The key and modifier columns hold ints, so Ctrl is stored as an int and cast back in the
    // test.
    const int ctrl = Qt::ControlModifier;
    // Each row says whether the chord runs with one document open and with none; of these rows,
    // only FileOpen runs in both states.
    QTest::newRow("Ctrl+S save") << "FileSave" << int(Qt::Key_S) << ctrl << true << false;
    QTest::newRow("Ctrl+P preview") << "Preview" << int(Qt::Key_P) << ctrl << true << false;
    QTest::newRow("Ctrl+R replace") << "EditReplace" << int(Qt::Key_R) << ctrl << true << false;
    QTest::newRow("Ctrl+F find") << "EditFind" << int(Qt::Key_F) << ctrl << true << false;
    QTest::newRow("F1 snippet") << "T1" << int(Qt::Key_F1) << 0 << true << false;
    QTest::newRow("F8 snippet") << "T8" << int(Qt::Key_F8) << 0 << true << false;
    QTest::newRow("Ctrl+O open") << "FileOpen" << int(Qt::Key_O) << ctrl << true << true;
}

void MainWindowTest::shortcutsActOnlyWhileTheirMenusAreShown()
{
    QFETCH(QString, item);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, runsWithDocument);
    QFETCH(bool, runsWithoutDocument);

    TestWindow w;
    // The window must be active for its shortcuts to receive the key presses.
    QApplication::setActiveWindow(w.window.get());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    QCOMPARE(chordRuns(w, item, Qt::Key(key), Qt::KeyboardModifiers(modifiers)), runsWithDocument);
    w.dialogs.messageAnswers << QMessageBox::No;   // if the command changed the text
    // Closing the only document gives the state in which the document-bound shortcuts must stay
    // silent.
    w.run("FileClose");
    QCOMPARE(w->documentCount(), 0);
    QCOMPARE(chordRuns(w, item, Qt::Key(key), Qt::KeyboardModifiers(modifiers)), runsWithoutDocument);

    // Ctrl+N works in both states.
    QVERIFY(chordRuns(w, "FileNew", Qt::Key_N, Qt::ControlModifier));
    QCOMPARE(w->documentCount(), 1);
}

void MainWindowTest::editMenuOpeningFollowsTheSelection()
{
    TestWindow w;
    QMenu *edit = w->menu("Edit");
    // Popping up the menu refreshes the edit items. Nothing is selected in the empty document, so
    // cut, copy and delete are off while paste is on.
    edit->popup({0, 0});
    QVERIFY(!w->command("EditCut")->isEnabled());
    QVERIFY(!w->command("EditCopy")->isEnabled());
    QVERIFY(!w->command("EditDelete")->isEnabled());
    QVERIFY(w->command("EditPaste")->isEnabled());
    edit->close();

    w.active()->textControl()->setPlainText(QStringLiteral("abc"));
    w.active()->textControl()->selectAll();
    // The items keep their state until the menu opens again.
    QVERIFY(!w->command("EditCut")->isEnabled());
    edit->popup({0, 0});
    QVERIFY(w->command("EditCut")->isEnabled());
    QVERIFY(w->command("EditDelete")->isEnabled());
    edit->close();
}

void MainWindowTest::panelsFollowTheActiveDocument()
{
    TestWindow w;
    DocumentWindow *untitled0 = w.active();
    untitled0->textControl()->insertPlainText(QStringLiteral("x"));
    w.run("FileNew");
    // Panel 1 shows the active caption and panel 4 the changed mark, which is empty for the new,
    // unchanged document.
    QCOMPARE(w->statusPanels()->panelText(1), QStringLiteral("無題1"));
    QCOMPARE(w->statusPanels()->panelText(4), QString());
    // Activating the document typed into brings back its caption and the changed mark.
    w->mdiArea()->setActiveSubWindow(untitled0);
    QCOMPARE(w->statusPanels()->panelText(1), QStringLiteral("無題0"));
    QCOMPARE(w->statusPanels()->panelText(4), QStringLiteral("変更あり"));
    // Indicators exist whatever the platform can tell of the lock keys.
    QCOMPARE(w->statusPanels()->panelText(2), QStringLiteral("CAPS"));
    QCOMPARE(w->statusPanels()->panelText(3), QStringLiteral("NUM"));
}

void MainWindowTest::viewItemToggleTheStatusBar()
{
    TestWindow w;
    // The first run hides the status bar and unchecks the item; the second shows it again.
    w.run("ViewStatusbar");
    QVERIFY(!w->command("ViewStatusbar")->isChecked());
    QVERIFY(!w->statusPanels()->isVisible());
    w.run("ViewStatusbar");
    QVERIFY(w->statusPanels()->isVisible());
}

void MainWindowTest::windowMenuListsTheDocuments()
{
    TestWindow w;
    w.run("FileNew");
    QMenu *windowMenu = w->menu("Window");
    windowMenu->popup({0, 0});
    QList<QAction *> items = windowMenu->actions();
    // Five items come before the document list, then there is one entry per document, so two
    // documents give seven.
    QCOMPARE(items.size(), 4 + 1 + 2);
    QCOMPARE(items[5]->text(), QStringLiteral("&1 無題0"));
    // The newer document, made by FileNew, is active, so only its entry is checked.
    QVERIFY(!items[5]->isChecked());
    QVERIFY(items[6]->isChecked());
    // The active document has a check mark, not a radio mark.
    QVERIFY(items[6]->isCheckable());
    QVERIFY(!items[6]->actionGroup() || !items[6]->actionGroup()->isExclusive());
    MenuCheckMarks checkMarks;
    // Grabbing the menu paints it through the recording style. The style is reset before
    // checkMarks goes out of scope.
    windowMenu->setStyle(&checkMarks);
    windowMenu->grab();
    windowMenu->setStyle(nullptr);
    // An item that was never drawn reads as NotCheckable, so this comparison also proves the
    // active entry was drawn.
    QCOMPARE(checkMarks.drawn.value(items[6]->text(), QStyleOptionMenuItem::NotCheckable),
             QStyleOptionMenuItem::NonExclusive);
    // Choosing an entry activates its document.
    items[5]->trigger();
    QCOMPARE(w.active()->caption(), QStringLiteral("無題0"));
    windowMenu->close();

    // The list follows the documents when the menu opens again.
    w.run("FileClose");
    windowMenu->popup({0, 0});
    QCOMPARE(windowMenu->actions().size(), 4 + 1 + 1);
    QVERIFY(windowMenu->actions().last()->isChecked());
    windowMenu->close();
}

void MainWindowTest::popupTriggersShowTheTagMenu_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("shows");
    // Right click, the Menu key and Shift+F10 open the tag menu; Shift+F10 with Ctrl added, or a
    // left click, does not.
    QTest::newRow("right button") << "right" << true;
    QTest::newRow("Menu key") << "menu" << true;
    QTest::newRow("Shift+F10") << "shift+f10" << true;
    QTest::newRow("Ctrl+Shift+F10") << "ctrl+shift+f10" << false;
    QTest::newRow("left button") << "left" << false;
}

void MainWindowTest::popupTriggersShowTheTagMenu()
{
    QFETCH(QString, trigger);
    QFETCH(bool, shows);
    TestWindow w;
    QPlainTextEdit *editor = w.active()->textControl();
    if (trigger == QLatin1String("right"))
        QTest::mouseClick(editor->viewport(), Qt::RightButton);
    else if (trigger == QLatin1String("left"))
        QTest::mouseClick(editor->viewport(), Qt::LeftButton);
    else if (trigger == QLatin1String("menu"))
        QTest::keyClick(editor, Qt::Key_Menu);
    else if (trigger == QLatin1String("shift+f10"))
        QTest::keyClick(editor, Qt::Key_F10, Qt::ShiftModifier);
    else
        QTest::keyClick(editor, Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    QMenu *tagMenu = w->menu("HTMLTag");
    QCOMPARE(tagMenu->isVisible(), shows);
    // Closed for the next row, whether or not it showed.
    tagMenu->close();
}

void MainWindowTest::tilingFillsTheClientArea()
{
    TestWindow w;
    // Three documents in all, counting the untitled one from the start.
    w.run("FileNew");
    w.run("FileNew");
    const QRect client = w->mdiArea()->viewport()->rect();

    w.run("WindowHorizontal");
    int top = 0;
    // Horizontal tiling stacks the windows in creation order at full width with no gap. Each top
    // equals the sum of the heights above it, and the total reaches the client height.
    for (QMdiSubWindow *window : w->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        QCOMPARE(window->geometry().width(), client.width());
        QCOMPARE(window->geometry().top(), top);
        top += window->geometry().height();
    }
    QCOMPARE(top, client.height());

    // Vertical tiling does the same side by side: full height, with the widths summing to the
    // client width.
    w.run("WindowVertical");
    int left = 0;
    for (QMdiSubWindow *window : w->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        QCOMPARE(window->geometry().height(), client.height());
        QCOMPARE(window->geometry().left(), left);
        left += window->geometry().width();
    }
    QCOMPARE(left, client.width());

    w.run("WindowCascade");
    const auto cascaded = w->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    // Cascading shifts the second window right and down from the first.
    QVERIFY(cascaded[1]->x() > cascaded[0]->x() && cascaded[1]->y() > cascaded[0]->y());
}

void MainWindowTest::iconsLineUpAlongTheBottom()
{
    TestWindow w;
    w.run("FileNew");
    const auto windows = w->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow *window : windows) {
        // Both icons are put at the same spot, so arranging has to move them.
        window->showMinimized();
        window->move(50, 20);
    }
    w.run("WindowArrangeIcon");
    const int bottom = w->mdiArea()->viewport()->rect().height();
    // QRect::bottom is top plus height minus one, hence the +1 to reach the viewport's height.
    QCOMPARE(windows[0]->geometry().bottom() + 1, bottom);
    QCOMPARE(windows[1]->geometry().bottom() + 1, bottom);
    QCOMPARE(windows[0]->x(), 0);
    // The second icon starts where the first one's width ends.
    QCOMPARE(windows[1]->x(), windows[0]->width());
}

void MainWindowTest::destroyedWhileShownWithItsDocuments()
{
    // The document area reports the documents' deactivation while the main
    // window's children are destroyed; under the sanitizers a call into the
    // destroyed main window is reported.
    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    MainWindowOptions options;
    options.settingsFile = folder.filePath(QStringLiteral("Data.ini"));
    // Held in a unique_ptr so it can be destroyed at a chosen point while still shown.
    auto window = std::make_unique<MainWindow>(dialogs, options);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The new document gets typed text, so it is changed when the window goes.
    window->createDocument(QStringLiteral("無題1"))->textControl()->insertPlainText(QStringLiteral("x"));
    // QPointer becomes null when its object is destroyed, which shows the document went with the
    // window.
    QPointer<DocumentWindow> first = window->documents().constFirst();

    // The step under test: the window is destroyed while shown, together with its documents.
    window.reset();

    QVERIFY(first.isNull());
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
