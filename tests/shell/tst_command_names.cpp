/*
 * Checks that the menu, toolbar and command-state tables name only commands and window elements
 * that exist. It also checks that unknownCommandNames, missingCommandStateElements and
 * unregisteredToolbarCommands return a bad name rather than dropping it. Each test builds a
 * TestWindow so that the registry and widgets are those of a real main window. The last two tests
 * feed small hand-made tables instead of the program's own.
 */
#include "test_window.h"

#include "shell/command_state.h"
#include "shell/command_wiring.h"
#include "shell/menu_table.h"
#include "shell/toolbar_tables.h"
#include "shell/toolbars.h"
#include "workspace/command_registry.h"

#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

// Every name in the menu, toolbar and command-state tables reaches a
// registered command (or an element the window has); a name that does not
// is reported, not passed over.
class CommandNamesTest : public QObject {
    Q_OBJECT
private slots:
    void everyMenuCommandIsRegistered();
    void everyTableNameIsKnown();
    void commandStateRowNamingNothingIsReported_data();
    void commandStateRowNamingNothingIsReported();
    void toolbarRowNamingNoCommandIsReported();
};

// The final count comparison catches a registered command that the menu never names, which the
// per-entry checks in the loop alone could not see.
void CommandNamesTest::everyMenuCommandIsRegistered()
{
    TestWindow w;
    int commands = 0;
    for (const MenuEntry &entry : menuTable()) {
        if (entry.kind != MenuEntry::Command)
            continue;
        ++commands;
        // The entry's name serves as the failure message, so a failing run names the offending
        // entry.
        QVERIFY2(w->commands().contains(CommandId(entry.name)), entry.name);
        QVERIFY2(w->menuItem(CommandId(entry.name)), entry.name);
    }
    QCOMPARE(int(w->commands().ids().size()), commands);
}

void CommandNamesTest::everyTableNameIsKnown()
{
    TestWindow w;
    QCOMPARE(unknownCommandNames(*w), QStringList());
}

// Each row names one element and the kind of control it is checked as, and known says whether the
// window has such an element of that kind. A name valid for one kind is unknown for another: Edit
// is a menu but not a command, and EditCut is a command but not a menu. FIlePrint, spelt as it
// stands, is the known item, while FilePrint is not.
void CommandNamesTest::commandStateRowNamingNothingIsReported_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("control");
    QTest::addColumn<bool>("known");
    const auto item = int(CommandStateControl::ItemEnabled);
    const auto menu = int(CommandStateControl::MenuShown);
    const auto button = int(CommandStateControl::ToolbarButton);
    const auto toolbar = int(CommandStateControl::WholeToolbar);
    QTest::newRow("item FIlePrint") << "FIlePrint" << item << true;
    QTest::newRow("item FilePrint (misspelt)") << "FilePrint" << item << false;
    QTest::newRow("item Edit (a menu, no command)") << "Edit" << item << false;
    QTest::newRow("menu Edit") << "Edit" << menu << true;
    QTest::newRow("menu EditCut (a command)") << "EditCut" << menu << false;
    QTest::newRow("button Toolbar1/Save") << "Toolbar1/Save" << button << true;
    QTest::newRow("button Toolbar1/Bold (Toolbar2's)") << "Toolbar1/Bold" << button << false;
    QTest::newRow("toolbar Toolbar3") << "Toolbar3" << toolbar << true;
    QTest::newRow("toolbar Toolbar4") << "Toolbar4" << toolbar << false;
}

void CommandNamesTest::commandStateRowNamingNothingIsReported()
{
    QFETCH(QString, element);
    QFETCH(int, control);
    QFETCH(bool, known);
    TestWindow w;
    // The row holds a C string, so the Latin-1 bytes are kept in a QByteArray that outlives the
    // row.
    const QByteArray name = element.toLatin1();
    const CommandStateRow rows[] = {{name.constData(), CommandStateControl(control)}};
    // An unknown element comes back as a one-name list, and a known one gives an empty list.
    QCOMPARE(missingCommandStateElements(*w, rows), known ? QStringList() : QStringList{element});
}

// A hand-made toolbar with two buttons and a separator. Only Print names an unregistered command,
// and the report reads toolbar, key and command as "Toolbar9/Print: FilePrint". The empty
// separator entry must not be reported.
void CommandNamesTest::toolbarRowNamingNoCommandIsReported()
{
    TestWindow w;
    const PictureList pictures{"ImageList1", 11};
    const ToolbarEntry entries[] = {
        {.key = "New", .tooltip = "新規作成", .picture = 1, .command = "FileNew"},
        {},   // a separator
        {.key = "Print", .tooltip = "印刷", .picture = 2, .command = "FilePrint"},
    };
    const ToolbarTable tables[] = {{"Toolbar9", &pictures, entries}};
    QCOMPARE(unregisteredToolbarCommands(w->commands(), tables), QStringList{"Toolbar9/Print: FilePrint"});
}

QTEST_MAIN(CommandNamesTest)
#include "tst_command_names.moc"
