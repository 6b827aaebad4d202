/*
 * Checks the insertion helpers wrapSelection, insertAtCaret and insertPieces on a TestWindow whose
 * active document is set from a selection picture, in which | is the caret and [ ] the selection.
 * Each case compares the resulting text, the caret and the changed flag. One case undoes once to
 * show that several pieces form a single undo step. Another closes the only document to show that
 * all three helpers return false when there is nothing to act on.
 */
#include "selection_picture.h"
#include "test_window.h"

#include "workspace/insertion.h"

#include <QTest>

using namespace surimaru;
using namespace surimaru::testing;

class InsertionTest : public QObject {
    Q_OBJECT
private slots:
    void wrapSelection_data();
    void wrapSelection();
    void insertAtCaretReplacesSelection();
    void piecesAreOneUndoStep();
    void nothingHappensWithoutDocument();
};

void InsertionTest::wrapSelection_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("emptyText");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");
    // Nothing is selected, so emptyText is inserted at the caret and the caret lands after it:
    // "ab" plus "<b></b>" gives 2 + 7 = 9.
    QTest::newRow("ab|cd") << "ab|cd" << "<b>" << "</b>" << "<b></b>" << "ab<b></b>cd" << 9;
    // A selection is wrapped and the caret goes past the close piece: "a<b>bc</b>" is 1 + 3 + 2 +
    // 4 = 10.
    QTest::newRow("a[bc]d") << "a[bc]d" << "<b>" << "</b>" << "<b></b>" << "a<b>bc</b>d" << 10;
    QTest::newRow("[x] entity before") << "[x]" << "&lt;" << "" << "&lt;" << "&lt;x" << 5;
    QTest::newRow("[x] tag after") << "[x]" << "" << "<br>" << "<br>" << "x<br>" << 5;
    // The CRLF in the pieces arrives in the text as \n, giving 4 + 3 + 5 = 12. emptyText is empty
    // here, but a selection exists, so it is never used.
    QTest::newRow("[a\\nb] CRLF pieces") << "[a\nb]" << "<p>\r\n" << "\r\n</p>" << "" << "<p>\na\nb\n</p>" << 12;
    // A lone space still counts as a selection, so it is wrapped rather than replaced by
    // emptyText: 3 + 1 + 4 = 8.
    QTest::newRow("[ ] space counts") << "[ ]" << "<i>" << "</i>" << "<i></i>" << "<i> </i>" << 8;
}

void InsertionTest::wrapSelection()
{
    QFETCH(QString, picture);
    QFETCH(QString, open);
    QFETCH(QString, close);
    QFETCH(QString, emptyText);
    QFETCH(QString, result);
    QFETCH(int, caret);
    TestWindow w;
    setPicture(w.active(), picture);
    // Clears the flag so that the isChanged check below can only pass if the wrap itself marked
    // the document.
    w.active()->setChanged(false);

    QVERIFY(surimaru::wrapSelection(*w, open, close, emptyText));

    QCOMPARE(w.active()->text(), result);
    QCOMPARE(w.active()->selStart(), caret);
    QCOMPARE(w.active()->selLength(), 0);
    QVERIFY(w.active()->isChanged());
}

void InsertionTest::insertAtCaretReplacesSelection()
{
    TestWindow w;
    setPicture(w.active(), QStringLiteral("x[abc]y"));
    QVERIFY(insertAtCaret(*w, QStringLiteral("#000000")));
    QCOMPARE(w.active()->text(), QStringLiteral("x#000000y"));
    // The selected "abc" is replaced and the caret ends after the inserted text: 1 + 7 = 8.
    QCOMPARE(w.active()->selStart(), 8);
}

void InsertionTest::piecesAreOneUndoStep()
{
    TestWindow w;
    setPicture(w.active(), QStringLiteral("a[b]c"));
    QVERIFY(insertPieces(*w, {QStringLiteral("<tr>"), QStringLiteral("\r\n\r\n"), QStringLiteral("</tr>")}));
    QCOMPARE(w.active()->text(), QStringLiteral("a<tr>\n\n</tr>c"));
    // A single undo gives back "abc", so the three pieces and the replaced "b" are one undo step.
    w.active()->textControl()->undo();
    QCOMPARE(w.active()->text(), QStringLiteral("abc"));
}

void InsertionTest::nothingHappensWithoutDocument()
{
    TestWindow w;
    w.active()->closeWithoutAsking();
    // QTRY_COMPARE waits until the count reaches 0, so the checks below run with no document left.
    QTRY_COMPARE(w->documentCount(), 0);
    QVERIFY(!insertAtCaret(*w, QStringLiteral("x")));
    QVERIFY(!surimaru::wrapSelection(*w, QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<b></b>")));
    QVERIFY(!insertPieces(*w, {QStringLiteral("a"), QStringLiteral("b")}));
}

QTEST_MAIN(InsertionTest)
#include "tst_insertion.moc"
