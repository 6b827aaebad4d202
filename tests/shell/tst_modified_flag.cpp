/*
 * Checks that a document counts as modified only when committed text changes it, and not while an
 * input method is still composing. Each data row draws its starting document as a small picture.
 * startUnmodified loads that picture unmodified and places the caret or selection. runStep then
 * replays input-method events, typed keys, undo and redo in order. The test compares the text, the
 * changed flag, status panel 4 and whether textEdited fired. The other tests check that one undo
 * removes a committed word, that closing after a cancelled composition asks nothing, and that
 * opening and saving a file leave the flag clear.
 */
#include "file_bytes.h"
#include "test_window.h"

#include "files/file_commands.h"
#include "shell/status_panels.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

// Sends what an input method sends: a pre-edit string (a word still being
// composed, the caret after it), a commit string, or neither (a cancelled
// composition; also what reaches the editor when the input method is
// switched on or off).
void sendInputMethodEvent(QWidget *editor, const QString &preedit, const QString &commit = {})
{
    // The single Cursor attribute puts the caret at the end of the pre-edit with a non-zero
    // length, so it is shown; for "にほ" it sits at position 2.
    const QList<QInputMethodEvent::Attribute> caretAtTheEnd{
        {QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant()}};
    // An empty pre-edit gets no attributes at all, so a commit event carries only its commit
    // string, and a cancel carries nothing.
    QInputMethodEvent event(preedit, preedit.isEmpty() ? QList<QInputMethodEvent::Attribute>() : caretAtTheEnd);
    event.setCommitString(commit);
    // sendEvent delivers the event synchronously, so the editor has handled it before runStep
    // moves on to the next step.
    QApplication::sendEvent(editor, &event);
}

// Runs one step of a row: "preedit:WORD", "commit:WORD", "cancel",
// "key:CHARS" (typed), "undo" (the Edit menu's item) or "redo" (its key).
void runStep(TestWindow &w, const QString &step)
{
    QPlainTextEdit *editor = w.active()->textControl();
    // section from field 1 to the end takes everything after the first colon, so "commit:日本" gives
    // "日本"; for "undo" or "cancel" it is empty and unused.
    const QString argument = step.section(u':', 1);
    if (step.startsWith(QLatin1String("preedit:")))
        sendInputMethodEvent(editor, argument);
    else if (step.startsWith(QLatin1String("commit:")))
        sendInputMethodEvent(editor, QString(), argument);
    else if (step == QLatin1String("cancel"))
        sendInputMethodEvent(editor, QString());
    else if (step.startsWith(QLatin1String("key:")))
        QTest::keyClicks(editor, argument);
    else if (step == QLatin1String("undo"))
        w.run(QStringLiteral("EditUndo"));
    else if (step == QLatin1String("redo"))
        QTest::keySequence(editor, QKeySequence::Redo);
    else
        qFatal("unknown step %s", qPrintable(step));
}

// A document just loaded (or saved), unmodified, drawn as a small picture:
// "a[b]c" has b selected, "ab|c" the caret after b.
void startUnmodified(TestWindow &w, const QString &picture)
{
    QString text = picture;
    const bool selection = text.contains(u'[');
    // Worked example: "a[b]c" has a selection, so start is 1; removing '[' leaves "ab]c", end is
    // 2, and removing ']' leaves "abc". For "ab|c" start and end are both 2, and only the bar is
    // removed.
    const int start = int(text.indexOf(selection ? u'[' : u'|'));
    text.remove(start, 1);
    const int end = selection ? int(text.indexOf(u']')) : start;
    text.remove(end, selection ? 1 : 0);

    DocumentWindow *document = w.active();
    document->loadText(text);
    // The flag and the panel text are both cleared, so every row starts from the unmodified state
    // whatever loadText left behind.
    document->setChanged(false);
    w->setModifiedPanel(QString());
    QTextCursor cursor = document->textControl()->textCursor();
    // The anchor is set first and the position is then moved with KeepAnchor, which selects from
    // start to end; when they are equal this is a bare caret.
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    document->textControl()->setTextCursor(cursor);
}

} // namespace

class ModifiedFlagTest : public QObject {
    Q_OBJECT
private slots:
    void onlyCommittedChangesModify_data();
    void onlyCommittedChangesModify();
    void oneUndoTakesBackACommittedWord();
    void unchangedDocumentClosesWithoutAPromptAfterComposing();
    void openAndSaveLeaveTheDocumentUnmodified();
};

void ModifiedFlagTest::onlyCommittedChangesModify_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("modified");

    // Pre-edit text alone, even when replaced by a longer one, must leave the text "abc" and the
    // document unmodified.
    QTest::newRow("ab|c: pre-edit alone") << "ab|c" << QStringList{"preedit:に", "preedit:にほ"} << "abc" << false;
    QTest::newRow("ab|c: pre-edit, then cancelled") << "ab|c" << QStringList{"preedit:にほん", "cancel"} << "abc" << false;
    // A cancel with no pre-edit before it is what switching the input method on sends; it must not
    // count as an edit.
    QTest::newRow("ab|c: input method switched on") << "ab|c" << QStringList{"cancel"} << "abc" << false;
    // The same cancel over a selection must neither remove the selection nor mark the document
    // modified.
    QTest::newRow("a[b]c: input method switched on") << "a[b]c" << QStringList{"cancel"} << "abc" << false;
    QTest::newRow("ab|c: pre-edit, then committed")
        << "ab|c" << QStringList{"preedit:にほん", "commit:日本"} << "ab日本c" << true;
    // Once a word is committed the document stays modified even while a new pre-edit is open, and
    // that pre-edit is not part of text().
    QTest::newRow("ab|c: committed, then a new pre-edit")
        << "ab|c" << QStringList{"preedit:に", "commit:日", "preedit:ほ"} << "ab日c" << true;
    // Composing over a selection replaces it, as typing does.
    QTest::newRow("a[b]c: pre-edit, then cancelled") << "a[b]c" << QStringList{"preedit:に", "cancel"} << "ac" << true;
    // Edits that remove and add as many characters as they change.
    QTest::newRow("a[b]c: b committed again") << "a[b]c" << QStringList{"commit:b"} << "abc" << true;
    QTest::newRow("a[b]c: x typed") << "a[b]c" << QStringList{"key:x"} << "axc" << true;
    // Undoing back to the loaded text still leaves the document modified, so the flag is not
    // cleared by reaching the same text again.
    QTest::newRow("a[b]c: x typed, undone") << "a[b]c" << QStringList{"key:x", "undo"} << "abc" << true;
    QTest::newRow("a[b]c: x typed, undone, redone") << "a[b]c" << QStringList{"key:x", "undo", "redo"} << "axc" << true;
}

void ModifiedFlagTest::onlyCommittedChangesModify()
{
    QFETCH(QString, before);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);
    QFETCH(bool, modified);

    TestWindow w;
    startUnmodified(w, before);
    focusEditor(w);
    // The spy is made after startUnmodified, so the load itself is not counted as an edit.
    QSignalSpy edits(w.active(), &DocumentWindow::textEdited);

    for (const QString &step : steps)
        runStep(w, step);

    QCOMPARE(w.active()->text(), after);
    QCOMPARE(w.active()->isChanged(), modified);
    // The panel read with index 4 must show 変更あり exactly when the row expects a modified document,
    // and be empty otherwise.
    QCOMPARE(w->statusPanels()->panelText(4), modified ? QStringLiteral("変更あり") : QString());
    // The recovery journal and anything else listening hear of committed
    // changes only.
    QCOMPARE(edits.count() > 0, modified);
}

void ModifiedFlagTest::oneUndoTakesBackACommittedWord()
{
    TestWindow w;
    startUnmodified(w, QStringLiteral("ab|c"));
    focusEditor(w);
    runStep(w, QStringLiteral("preedit:にほんご"));
    runStep(w, QStringLiteral("commit:日本語"));
    QCOMPARE(w.active()->text(), QStringLiteral("ab日本語c"));

    // One EditUndo must take back the whole committed word and leave no trace of the pre-edit.
    w.run(QStringLiteral("EditUndo"));

    QCOMPARE(w.active()->text(), QStringLiteral("abc"));
}

void ModifiedFlagTest::unchangedDocumentClosesWithoutAPromptAfterComposing()
{
    TestWindow w;
    startUnmodified(w, QStringLiteral("ab|c"));
    focusEditor(w);
    runStep(w, QStringLiteral("cancel"));
    runStep(w, QStringLiteral("preedit:にほん"));
    runStep(w, QStringLiteral("cancel"));

    // Because composing never marked the document modified, FileClose must show no message and
    // leave no document open.
    w.run(QStringLiteral("FileClose"));

    QVERIFY(w.dialogs.messages.isEmpty());
    QCOMPARE(w->documentCount(), 0);
}

void ModifiedFlagTest::openAndSaveLeaveTheDocumentUnmodified()
{
    TestWindow w;
    const QString path = w.path(QStringLiteral("page.htm"));
    writeBytes(path, "<p>abc</p>\r\n");

    DocumentWindow *document = w->fileCommands()->openPath(path);
    QVERIFY(document);
    QVERIFY(!document->isChanged());
    QCOMPARE(w->statusPanels()->panelText(4), QString());

    focusEditor(w);
    runStep(w, QStringLiteral("key:x"));
    QVERIFY(document->isChanged());
    w.run(QStringLiteral("FileSave"));
    // The save keeps the file's CRLF ending; the typed x lands before <p>, where the caret starts
    // after opening.
    QCOMPARE(readBytes(path), QByteArray("x<p>abc</p>\r\n"));
    QVERIFY(!document->isChanged());
    QCOMPARE(w->statusPanels()->panelText(4), QString());

    // Composing after the save leaves the saved document unmodified.
    runStep(w, QStringLiteral("preedit:にほん"));
    runStep(w, QStringLiteral("cancel"));
    QVERIFY(!document->isChanged());
    QCOMPARE(w->statusPanels()->panelText(4), QString());
}

QTEST_MAIN(ModifiedFlagTest)
#include "tst_modified_flag.moc"
