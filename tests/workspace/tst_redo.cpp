/*
 * Checks redo on a DocumentWindow after three kinds of edit: a wrap, a multi-line insertion and
 * typed text. Each edit is undone through the window's "EditUndo" command, which must restore
 * "abcd" in one step. A later redo must bring the whole edit back, mark the document changed and
 * emit textEdited once. redoAvailable must be signalled with the new state at each switch. A
 * second case checks that a fresh edit after an undo ends redo.
 */
#include "selection_picture.h"
#include "test_window.h"

#include "workspace/insertion.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

class RedoTest : public QObject {
    Q_OBJECT
private slots:
    void undoneEditComesBackWhole_data();
    void undoneEditComesBackWhole();
    void aNewEditEndsRedo();
};

void RedoTest::undoneEditComesBackWhole_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("edited");
    // The emptyText argument is empty, but "bc" is selected, so the wrap goes round it.
    QTest::newRow("a[bc]d, wrapped in <b></b>") << "wrap" << "a<b>bc</b>|d";
    // The CRLF line breaks in the inserted text appear as \n in the picture.
    QTest::newRow("a[bc]d, several lines inserted") << "insert" << "a<ul>\n<li>一</li>\n</ul>|d";
    // The typed letters replace the selected "bc".
    QTest::newRow("a[bc]d, typed over") << "type" << "axyz|d";
}

void RedoTest::undoneEditComesBackWhole()
{
    QFETCH(QString, edit);
    QFETCH(QString, edited);
    TestWindow w;
    DocumentWindow *document = w.active();
    setPicture(document, QStringLiteral("a[bc]d"));
    // The window is made active and the editor is given focus so that the key clicks reach the
    // editor.
    QApplication::setActiveWindow(w.window.get());
    document->textControl()->setFocus();
    if (edit == QLatin1String("wrap"))
        QVERIFY(wrapSelection(*w, QStringLiteral("<b>"), QStringLiteral("</b>"), QString()));
    else if (edit == QLatin1String("insert"))
        QVERIFY(insertAtCaret(*w, QStringLiteral("<ul>\r\n<li>一</li>\r\n</ul>")));
    else
        QTest::keyClicks(document->textControl(), QStringLiteral("xyz"));
    QCOMPARE(picture(document), edited);
    QVERIFY(!document->isRedoAvailable());

    // The spy starts after the edit, so it counts only the signals from the undo and the redo.
    QSignalSpy redoable(document, &DocumentWindow::redoAvailable);
    w.run(QStringLiteral("EditUndo"));
    QCOMPARE(document->text(), QStringLiteral("abcd"));
    QVERIFY(document->isRedoAvailable());
    QCOMPARE(redoable.count(), 1);
    QCOMPARE(redoable.takeFirst().at(0).toBool(), true);

    // As if saved after the Undo: the Redo is a change again.
    document->setChanged(false);
    QSignalSpy edits(document, &DocumentWindow::textEdited);
    // This redo is called on the document directly rather than through a window command.
    document->redo();
    QCOMPARE(picture(document), edited);
    QVERIFY(document->isChanged());
    QCOMPARE(edits.count(), 1);
    QVERIFY(!document->isRedoAvailable());
    QCOMPARE(redoable.count(), 1);
    QCOMPARE(redoable.takeFirst().at(0).toBool(), false);

    // One Undo takes the redone edit back whole again.
    w.run(QStringLiteral("EditUndo"));
    QCOMPARE(document->text(), QStringLiteral("abcd"));
}

void RedoTest::aNewEditEndsRedo()
{
    TestWindow w;
    DocumentWindow *document = w.active();
    setPicture(document, QStringLiteral("ab|"));
    QVERIFY(insertAtCaret(*w, QStringLiteral("<br>")));
    w.run(QStringLiteral("EditUndo"));
    QVERIFY(document->isRedoAvailable());
    QSignalSpy redoable(document, &DocumentWindow::redoAvailable);
    // The new insertion drops the pending redo, which shows as exactly one redoAvailable signal.
    QVERIFY(insertAtCaret(*w, QStringLiteral("<hr>")));
    QVERIFY(!document->isRedoAvailable());
    QCOMPARE(redoable.count(), 1);
    // With nothing left to redo, the text stays "ab<hr>".
    document->redo();
    QCOMPARE(document->text(), QStringLiteral("ab<hr>"));
}

QTEST_MAIN(RedoTest)
#include "tst_redo.moc"
