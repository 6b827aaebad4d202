/*
 * Checks the View switches, redo and the matching-tag command through the main window. Switching
 * line numbers or highlighting off reaches the open document and any later one. Both states are
 * written to the settings file's View section when the window closes, and the next window reads
 * them back. Redo is enabled only after an undo, and the matching-tag command can be reached both
 * by Ctrl+M and by its named command.
 */
#include "test_window.h"

#include "storage/ini.h"
#include "workspace/html_highlighting.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

class EditorViewCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void switchesApplyToEveryDocumentAndAreKept();
    void redoIsEnabledOnlyWithSomethingToRedo();
    void matchingTagCommandMovesTheCaretToThePartner();
};

void EditorViewCommandsTest::cleanup()
{
    // Colouring is a setting of the whole program: back on for the next case.
    setHighlightingInAllDocuments(true);
}

void EditorViewCommandsTest::switchesApplyToEveryDocumentAndAreKept()
{
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    MainWindowOptions options;
    // All three stores sit in the temporary folder, so the test leaves the user's own settings
    // alone and the restarted window below reads exactly what the first one wrote.
    options.settingsFile = folder.filePath(QStringLiteral("Data.ini"));
    options.recoveryFolder = folder.filePath(QStringLiteral("recovery"));
    options.recentFiles = folder.filePath(QStringLiteral("recent-files"));
    {
        MainWindow window(dialogs, options);
        QVERIFY(window.command(QStringLiteral("ViewLineNumbers"))->isChecked());
        QVERIFY(window.command(QStringLiteral("ViewHighlighting"))->isChecked());
        DocumentWindow *first = window.activeDocument();
        QVERIFY(first->lineNumbersShown());
        QVERIFY(first->highlighting());

        window.command(QStringLiteral("ViewLineNumbers"))->trigger();
        window.command(QStringLiteral("ViewHighlighting"))->trigger();
        QVERIFY(!first->lineNumbersShown());
        QVERIFY(!first->highlighting());
        // A document made after the switch starts with the switch's current state, off here.
        window.command(QStringLiteral("FileNew"))->trigger();
        QVERIFY(window.activeDocument() != first);
        QVERIFY(!window.activeDocument()->lineNumbersShown());
        QVERIFY(!window.activeDocument()->highlighting());

        // Written with the tags when the main window closes.
        QVERIFY(window.close());
        QCOMPARE(readIni(options.settingsFile, QStringLiteral("View"), QStringLiteral("LineNumbers")),
                 QStringLiteral("0"));
        QCOMPARE(readIni(options.settingsFile, QStringLiteral("View"), QStringLiteral("Highlighting")),
                 QStringLiteral("0"));
    }
    // Colouring was switched off for the whole program; turning it back on here means the
    // restarted window's unchecked state can only come from the settings file.
    setHighlightingInAllDocuments(true);

    // The next start reads them back.
    MainWindow restarted(dialogs, options);
    QVERIFY(!restarted.command(QStringLiteral("ViewLineNumbers"))->isChecked());
    QVERIFY(!restarted.command(QStringLiteral("ViewHighlighting"))->isChecked());
    QVERIFY(!restarted.activeDocument()->lineNumbersShown());
    QVERIFY(!restarted.activeDocument()->highlighting());
}

void EditorViewCommandsTest::redoIsEnabledOnlyWithSomethingToRedo()
{
    TestWindow w;
    focusEditor(w);
    QAction *redo = w->command(QStringLiteral("EditRedo"));
    QPlainTextEdit *editor = w.active()->textControl();
    // Typing leaves nothing undone, so redo starts disabled.
    QTest::keyClicks(editor, QStringLiteral("<b>"));
    QVERIFY(!redo->isEnabled());

    // One undo removes all three typed characters as a single step, leaving an empty text.
    w.run(QStringLiteral("EditUndo"));
    QCOMPARE(w.active()->text(), QString());
    QVERIFY(redo->isEnabled());
    w.run(QStringLiteral("EditRedo"));
    QCOMPARE(w.active()->text(), QStringLiteral("<b>"));
    QVERIFY(!redo->isEnabled());
    QVERIFY(w.active()->isChanged());

    // Both usual keys redo.
    for (const QKeySequence &keys : {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}) {
        w.run(QStringLiteral("EditUndo"));
        QCOMPARE(w.active()->text(), QString());
        // The chord goes to the editor itself; the undo before it gives each chord something to
        // redo.
        QTest::keySequence(editor, keys);
        QCOMPARE(w.active()->text(), QStringLiteral("<b>"));
    }
}

void EditorViewCommandsTest::matchingTagCommandMovesTheCaretToThePartner()
{
    TestWindow w;
    focusEditor(w);
    QPlainTextEdit *editor = w.active()->textControl();
    QTest::keyClicks(editor, QStringLiteral("<ul><li>a</ul>"));
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Right);
    QTest::keySequence(editor, QKeySequence(QStringLiteral("Ctrl+M")));
    // Position 9 is where the closing ul tag begins: the opening tag takes 0 to 3, li takes 4 to 7
    // and the letter takes 8. The li tag has no partner.
    QCOMPARE(editor->textCursor().position(), 9);
    w.run(QStringLiteral("EditMatchingTag"));
    // From the closing tag the named command goes back to 0, the start of the opening tag.
    QCOMPARE(editor->textCursor().position(), 0);
}

QTEST_MAIN(EditorViewCommandsTest)
#include "tst_editor_view_commands.moc"
