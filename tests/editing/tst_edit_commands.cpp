/*
 * Tests the edit menu commands and editing keys of the main window against its active document.
 * Each case draws the document as a picture, where | marks the caret and [..] a selection; it sets
 * the document with setPicture, runs a command by name with w.run or sends keys to the text
 * control, and reads it back with picture. Checks then cover the text, the application's shared
 * clipboard, the document's changed flag and the text of status panel 4. Timestamp cases give
 * EditCommands a fixed clock so the inserted text is known. Clipboard cases set the clipboard
 * themselves before acting, since it is shared between cases.
 */
#include "selection_picture.h"
#include "test_window.h"

#include "editing/edit_commands.h"
#include "shell/status_panels.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

class EditCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void timestamps_data();
    void timestamps();
    void caseConversion_data();
    void caseConversion();
    void caseConversionIsOneUndoStep();
    void selectAll_data();
    void selectAll();
    void clipboardCommands_data();
    void clipboardCommands();
    void keysInTheDocument_data();
    void keysInTheDocument();
    void emptyClipboardPastesNothing_data();
    void emptyClipboardPastesNothing();
    void pasteTakesThePlainText_data();
    void pasteTakesThePlainText();
    void undoTakesBackSeveralSteps();
    void editMenuFollowsTheSelection_data();
    void editMenuFollowsTheSelection();
};

namespace {

// Pastes the way a user would: "EditPaste" runs the menu item (and the
// toolbar button), anything else is a key sequence typed in the document.
void pasteBy(TestWindow &w, const QString &how)
{
    // Only this exact name goes through the menu command; "Ctrl+V" and "Shift+Ins" are parsed by
    // QKeySequence and typed.
    if (how == QLatin1String("EditPaste")) {
        w.run(how);
        return;
    }
    // Focused first, as a user's key lands in the focused editor.
    focusEditor(w);
    QTest::keySequence(w.active()->textControl(), QKeySequence(how));
}

} // namespace

void EditCommandsTest::timestamps_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // With the clock at 1999-11-25 02:55:48 the time command inserts "02:55:48" at the caret and
    // leaves the caret after it.
    QTest::newRow("time: a|b") << "EditTimeTime" << "a|b" << "a02:55:48|b";
    QTest::newRow("date: a|b") << "EditTimeDay" << "a|b" << "a1999/11/25|b";
    QTest::newRow("date and time: a|b") << "EditTimeDate" << "a|b" << "a1999/11/25 02:55:48|b";
    // A selection is replaced by the stamp.
    QTest::newRow("date and time: [old]") << "EditTimeDate" << "[old]" << "1999/11/25 02:55:48|";
}

void EditCommandsTest::timestamps()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);

    TestWindow w;
    w->findChild<EditCommands *>()->setClock(
        [] { return QDateTime(QDate(1999, 11, 25), QTime(2, 55, 48)); });
    setPicture(w.active(), before);
    // Cleared so the check below shows that the command itself marked the document changed.
    w.active()->setChanged(false);

    w.run(command);

    QCOMPARE(picture(w.active()), after);
    QVERIFY(w.active()->isChanged());
    QCOMPARE(w->statusPanels()->panelText(4), QStringLiteral("変更あり"));
}

void EditCommandsTest::caseConversion_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Case commands convert the whole document, tags included, not just the text before the caret,
    // and leave the caret at the start.
    QTest::newRow("a<b>x</b>| upper") << "EditBig" << "a<b>x</b>|" << "|A<B>X</B>";
    // Entity names are converted like any other text.
    QTest::newRow("&NBSP;| lower") << "EditSmall" << "&NBSP;|" << "|&nbsp;";
    // Full-width Latin letters change case too.
    QTest::newRow("full-width ａｂ|Ｃ upper") << "EditBig" << "ａｂ|Ｃ" << "|ＡＢＣ";
    QTest::newRow("full-width ＡＢ|ｃ lower") << "EditSmall" << "ＡＢ|ｃ" << "|ａｂｃ";
    // Kana, kanji and digits are left as they are, and the selection is dropped for a caret at the
    // start.
    QTest::newRow("kana, kanji, digits stay") << "EditBig" << "かなカナ漢字123<p>\n[x]" << "|かなカナ漢字123<P>\nX";
    QTest::newRow("empty |") << "EditBig" << "|" << "|";
}

void EditCommandsTest::caseConversion()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, after);

    TestWindow w;
    setPicture(w.active(), before);
    w.active()->setChanged(false);
    // Panel 4 is emptied so that the expected text can only come from this command.
    w->setModifiedPanel(QString());

    w.run(command);

    QCOMPARE(picture(w.active()), after);
    // Setting the whole text counts as a change, even when nothing differs.
    QVERIFY(w.active()->isChanged());
    QCOMPARE(w->statusPanels()->panelText(4), QStringLiteral("変更あり"));
}

void EditCommandsTest::caseConversionIsOneUndoStep()
{
    TestWindow w;
    setPicture(w.active(), "x");
    // No caret is drawn in "x", and the result "ABCX" shows the typing lands in front of it.
    QTest::keyClicks(w.active()->textControl(), "abc");
    w.run("EditBig");
    QCOMPARE(w.active()->text(), QStringLiteral("ABCX"));

    // A single undo brings back the typed text, so the conversion is one step separate from the
    // typing.
    w.run("EditUndo");

    QCOMPARE(w.active()->text(), QStringLiteral("abcx"));
}

void EditCommandsTest::selectAll_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("ab|c") << "ab|c" << "[abc]";
    QTest::newRow("a\\nb|") << "a\nb|" << "[a\nb]";
    // An empty document has nothing to select and keeps a bare caret.
    QTest::newRow("|") << "|" << "|";
}

void EditCommandsTest::selectAll()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    TestWindow w;
    setPicture(w.active(), before);
    w.active()->setChanged(false);

    w.run("EditAll");

    QCOMPARE(picture(w.active()), after);
    // Selecting is not an edit.
    QVERIFY(!w.active()->isChanged());
}

void EditCommandsTest::clipboardCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboardBefore");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("clipboardAfter");

    QTest::newRow("cut a[bc]d") << "EditCut" << "a[bc]d" << "old" << "a|d" << "bc";
    // Cut and copy with no selection leave both the text and the clipboard as they were.
    QTest::newRow("cut ab|cd") << "EditCut" << "ab|cd" << "old" << "ab|cd" << "old";
    QTest::newRow("copy a[bc]d") << "EditCopy" << "a[bc]d" << "old" << "a[bc]d" << "bc";
    QTest::newRow("copy ab|cd") << "EditCopy" << "ab|cd" << "old" << "ab|cd" << "old";
    // Paste replaces the selection and leaves the clipboard as it was.
    QTest::newRow("paste x over a[bc]d") << "EditPaste" << "a[bc]d" << "x" << "ax|d" << "x";
    QTest::newRow("paste x at ab|cd") << "EditPaste" << "ab|cd" << "x" << "abx|cd" << "x";
    // Delete removes the selection without touching the clipboard.
    QTest::newRow("delete a[bc]d") << "EditDelete" << "a[bc]d" << "old" << "a|d" << "old";
    QTest::newRow("delete ab|cd removes nothing") << "EditDelete" << "ab|cd" << "old" << "ab|cd" << "old";
}

void EditCommandsTest::clipboardCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, clipboardBefore);
    QFETCH(QString, after);
    QFETCH(QString, clipboardAfter);

    TestWindow w;
    setPicture(w.active(), before);
    w.active()->setChanged(false);
    QApplication::clipboard()->setText(clipboardBefore);

    w.run(command);

    QCOMPARE(picture(w.active()), after);
    QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
    // The document counts as changed exactly when its picture changed.
    QCOMPARE(w.active()->isChanged(), before != after);
}

void EditCommandsTest::keysInTheDocument_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // Del acts as in any editor: the selection, else the character after
    // the caret. Each key acts once, not once in the editor and again
    // through its menu item.
    QTest::newRow("Del at ab|cd") << QKeySequence(Qt::Key_Delete) << "ab|cd" << "ab|d";
    QTest::newRow("Del on a[bc]d") << QKeySequence(Qt::Key_Delete) << "a[bc]d" << "a|d";
    QTest::newRow("Del at abcd|") << QKeySequence(Qt::Key_Delete) << "abcd|" << "abcd|";
    // Pastes the "x" put on the clipboard by the test.
    QTest::newRow("Ctrl+V at ab|cd") << QKeySequence(Qt::CTRL | Qt::Key_V) << "ab|cd" << "abx|cd";
    QTest::newRow("Ctrl+X on a[bc]d") << QKeySequence(Qt::CTRL | Qt::Key_X) << "a[bc]d" << "a|d";
    QTest::newRow("Ctrl+A at ab|cd") << QKeySequence(Qt::CTRL | Qt::Key_A) << "ab|cd" << "[abcd]";
}

void EditCommandsTest::keysInTheDocument()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, before);
    QFETCH(QString, after);

    TestWindow w;
    // Set before the keys so that Ctrl+V has a known text to paste.
    QApplication::clipboard()->setText(QStringLiteral("x"));
    setPicture(w.active(), before);
    focusEditor(w);

    QTest::keySequence(w.active()->textControl(), keys);

    QCOMPARE(picture(w.active()), after);
}

void EditCommandsTest::emptyClipboardPastesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("cleared");

    // An ownerless clipboard (a fresh X display) hands out data without a
    // single format; a cleared one may hand out nothing at all.
    for (const char *how : {"Ctrl+V", "Shift+Ins", "EditPaste"}) {
        QTest::addRow("%s, data without formats", how) << QString::fromLatin1(how) << false;
        QTest::addRow("%s, cleared", how) << QString::fromLatin1(how) << true;
    }
}

void EditCommandsTest::emptyClipboardPastesNothing()
{
    QFETCH(QString, how);
    QFETCH(bool, cleared);

    TestWindow w;
    setPicture(w.active(), QStringLiteral("a[b]c"));
    w.active()->setChanged(false);
    w->setModifiedPanel(QString());
    if (cleared)
        QApplication::clipboard()->clear();
    else
        QApplication::clipboard()->setMimeData(new QMimeData);

    pasteBy(w, how);

    // Text, changed flag and panel all stay as they were, not even the selection is replaced.
    QCOMPARE(picture(w.active()), QStringLiteral("a[b]c"));
    QVERIFY(!w.active()->isChanged());
    QCOMPARE(w->statusPanels()->panelText(4), QString());
}

void EditCommandsTest::pasteTakesThePlainText_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("Ctrl+V") << "Ctrl+V";
    QTest::newRow("EditPaste") << "EditPaste";
}

void EditCommandsTest::pasteTakesThePlainText()
{
    QFETCH(QString, how);

    // Programs that offer Markdown first must not have it rendered: the
    // characters of the page are pasted as they are.
    const QString text = QStringLiteral("**太字** <b>&amp;</b>");
    TestWindow w;
    setPicture(w.active(), QStringLiteral("a|b"));
    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/markdown"), text.toUtf8());
    data->setHtml(QStringLiteral("<p>rendered</p>"));
    data->setText(text);
    QApplication::clipboard()->setMimeData(data);

    pasteBy(w, how);

    QCOMPARE(picture(w.active()), QStringLiteral("a") + text + QStringLiteral("|b"));
}

void EditCommandsTest::undoTakesBackSeveralSteps()
{
    TestWindow w;
    w->findChild<EditCommands *>()->setClock(
        [] { return QDateTime(QDate(1999, 11, 25), QTime(2, 55, 48)); });
    focusEditor(w);
    // The typing, the date and the time are three separate undo steps.
    QTest::keyClicks(w.active()->textControl(), "ab");
    w.run("EditTimeDay");
    w.run("EditTimeTime");

    // Ctrl+Z undoes once: the key is not handled twice, by the editor and
    // by its menu item.
    QTest::keySequence(w.active()->textControl(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Only the time is gone after one Ctrl+Z, showing the key acted once.
    QCOMPARE(w.active()->text(), QStringLiteral("ab1999/11/25"));
    w.run("EditUndo");
    QCOMPARE(w.active()->text(), QStringLiteral("ab"));
    w.run("EditUndo");
    // The second undo removes the whole typed "ab", so both characters were one step.
    QCOMPARE(w.active()->text(), QString());
}

void EditCommandsTest::editMenuFollowsTheSelection_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("a[b]c") << "a[b]c" << true;
    QTest::newRow("a|bc") << "a|bc" << false;
}

void EditCommandsTest::editMenuFollowsTheSelection()
{
    QFETCH(QString, before);
    QFETCH(bool, enabled);

    TestWindow w;
    setPicture(w.active(), before);
    QMenu *edit = w->menu("Edit");

    // The menu is shown once and hidden before the check, so whatever it does on showing has run.
    edit->popup(w->geometry().center());
    QTRY_VERIFY(edit->isVisible());
    edit->hide();

    // Cut, copy and delete are enabled only while there is a selection.
    for (const char *name : {"EditCut", "EditCopy", "EditDelete"})
        QCOMPARE(w->command(name)->isEnabled(), enabled);
    // Paste, undo and select all stay enabled with or without a selection.
    for (const char *name : {"EditPaste", "EditUndo", "EditAll"})
        QVERIFY(w->command(name)->isEnabled());
}

// Creates the application object and runs every private slot of the class.
QTEST_MAIN(EditCommandsTest)
#include "tst_edit_commands.moc"
