/*
 * Exercises the LineNumberArea found among a DocumentWindow editor's children. It covers how the
 * width follows the digit count, hiding and showing it, selecting whole lines by pressing and
 * dragging on the numbers, scrolling with the text and with the wheel, and the full-width band
 * that marks the caret's line. Helpers in the anonymous namespace do the groundwork. They build
 * numbered text, find a point at a given line's height in the area's coordinates, send mouse
 * events straight to a widget, and read the band's line from the editor's extra selections.
 */
#include "selection_picture.h"
#include "test_window.h"

#include "workspace/line_number_area.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

using namespace surimaru;
using namespace surimaru::testing;

namespace {

LineNumberArea *numbersOf(DocumentWindow *document)
{
    // findChild returns the first LineNumberArea under the editor, or null if there is none.
    return document->textControl()->findChild<LineNumberArea *>();
}

// Lines are joined with \n and have no trailing break, so count lines make exactly count blocks:
// lines(3) is "行1\n行2\n行3".
QString lines(int count)
{
    QStringList numbered;
    for (int i = 1; i <= count; ++i)
        numbered << QStringLiteral("行%1").arg(i);
    return numbered.join(u'\n');
}

// The middle of line `number` (from 1) in the numbers' coordinates.
QPoint pointOnNumber(DocumentWindow *document, int number)
{
    // The point's height is the vertical centre of the caret rectangle at the start of the line's
    // block. It is mapped from viewport coordinates through the editor into the number area's
    // coordinates.
    QPlainTextEdit *editor = document->textControl();
    QTextCursor cursor(editor->document()->findBlockByNumber(number - 1));
    const QRect caret = editor->cursorRect(cursor);
    const QPoint inViewport(0, caret.center().y());
    return numbersOf(document)->mapFrom(editor, editor->viewport()->mapTo(editor, inViewport)) + QPoint(5, 0);
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A move carries no button of its own, while press and release report the left button. held
    // lists the buttons still down, which is why the release is passed NoButton.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(widget, &event);
}

// The current-line band among the editor's extra selections: the line it marks.
int markedLine(DocumentWindow *document)
{
    // The caret's line band is the extra selection with FullWidthSelection set. Its block number
    // is returned from 1, or 0 when there is no band.
    for (const QTextEdit::ExtraSelection &mark : document->textControl()->extraSelections())
        if (mark.format.boolProperty(QTextFormat::FullWidthSelection))
            return mark.cursor.blockNumber() + 1;
    return 0;
}

} // namespace

class LineNumbersTest : public QObject {
    Q_OBJECT
private slots:
    void widthFollowsDigits_data();
    void widthFollowsDigits();
    void turningOffGivesTheRoomBack();
    void pressingOnNumbersSelectsLines_data();
    void pressingOnNumbersSelectsLines();
    void numbersScrollWithTheText();
    void wheelOverNumbersScrollsTheText();
    void caretLineMarkFollowsTheCaret();
    void caretLineMarkLeavesTheSelectionVisible();
};

void LineNumbersTest::widthFollowsDigits_data()
{
    QTest::addColumn<int>("linesBefore");
    QTest::addColumn<bool>("grows");
    // The width grows only when the line count gains a digit. 9 to 10, 99 to 100 and 999 to 1000
    // grow it, while 1 to 2, 10 to 11 and 1000 to 1001 keep it.
    QTest::newRow("1 line + Return") << 1 << false;
    QTest::newRow("9 lines + Return = 10") << 9 << true;
    QTest::newRow("10 lines + Return") << 10 << false;
    QTest::newRow("99 lines + Return = 100") << 99 << true;
    QTest::newRow("999 lines + Return = 1000") << 999 << true;
    QTest::newRow("1000 lines + Return") << 1000 << false;
}

void LineNumbersTest::widthFollowsDigits()
{
    QFETCH(int, linesBefore);
    QFETCH(bool, grows);
    TestWindow w;
    DocumentWindow *document = w.active();
    document->loadText(lines(linesBefore));
    focusEditor(w);
    LineNumberArea *numbers = numbersOf(document);
    const int before = numbers->width();
    // Ctrl+End puts the caret at the end of the last line, so Return appends exactly one block.
    QTest::keyClick(document->textControl(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(document->textControl(), Qt::Key_Return);
    QCOMPARE(document->textControl()->blockCount(), linesBefore + 1);
    QCOMPARE(numbers->width() > before, grows);
    if (!grows)
        QCOMPARE(numbers->width(), before);
    // The text starts right of the numbers.
    QCOMPARE(document->textControl()->viewport()->geometry().left(), numbers->geometry().right() + 1);
    QVERIFY(numbers->isVisible());
}

void LineNumbersTest::turningOffGivesTheRoomBack()
{
    TestWindow w;
    DocumentWindow *document = w.active();
    QPlainTextEdit *editor = document->textControl();
    LineNumberArea *numbers = numbersOf(document);
    // The numbers are shown by default, and the viewport starts at the first pixel right of them.
    QVERIFY(document->lineNumbersShown());
    const int textLeftWithNumbers = editor->viewport()->geometry().left();
    QCOMPARE(textLeftWithNumbers, numbers->geometry().right() + 1);

    document->setLineNumbersShown(false);
    QVERIFY(!document->lineNumbersShown());
    QVERIFY(!numbers->isVisible());
    // While hidden, the viewport starts at the editor's contents edge, with no margin left over.
    QCOMPARE(editor->viewport()->geometry().left(), editor->contentsRect().left());

    document->setLineNumbersShown(true);
    QVERIFY(numbers->isVisible());
    // Showing the numbers again restores exactly the earlier left edge.
    QCOMPARE(editor->viewport()->geometry().left(), textLeftWithNumbers);
}

void LineNumbersTest::pressingOnNumbersSelectsLines_data()
{
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("draggedTo");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("result");
    // The caret starts in line 1: "o|ne".
    QTest::newRow("press 2") << 2 << 0 << false << "one\n[two\n]three";
    // The last line has no break, so its selection ends at the end of the text.
    QTest::newRow("press 3 (last, no line break)") << 3 << 0 << false << "one\ntwo\n[three]";
    QTest::newRow("press 1, drag to 2") << 1 << 2 << false << "[one\ntwo\n]three";
    QTest::newRow("press 1, drag to 3") << 1 << 3 << false << "[one\ntwo\nthree]";
    QTest::newRow("press 3, drag up to 2") << 3 << 2 << false << "one\n[two\nthree]";
    // Shift+press extends from the start of the caret's line, not from the caret inside "one".
    QTest::newRow("shift+press 2") << 2 << 0 << true << "[one\ntwo\n]three";
}

void LineNumbersTest::pressingOnNumbersSelectsLines()
{
    QFETCH(int, pressed);
    QFETCH(int, draggedTo);
    QFETCH(bool, shift);
    QFETCH(QString, result);
    TestWindow w;
    DocumentWindow *document = w.active();
    setPicture(document, QStringLiteral("o|ne\ntwo\nthree"));
    document->setChanged(false);
    LineNumberArea *numbers = numbersOf(document);
    const QPoint at = pointOnNumber(document, pressed);
    sendMouse(numbers, QEvent::MouseButtonPress, at, Qt::LeftButton, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QPoint releasedAt = at;
    // A draggedTo of 0 means no drag, so the release happens where the press did.
    if (draggedTo > 0) {
        releasedAt = pointOnNumber(document, draggedTo);
        sendMouse(numbers, QEvent::MouseMove, releasedAt, Qt::LeftButton);
    }
    sendMouse(numbers, QEvent::MouseButtonRelease, releasedAt, Qt::NoButton);
    QCOMPARE(picture(document), result);
    // The caret stays where the user's drag went: at the top when dragging up.
    const QTextCursor cursor = document->textControl()->textCursor();
    // The cursor's position is before its anchor only when the drag went upward, as in the "press
    // 3, drag up to 2" row.
    QCOMPARE(cursor.position() < cursor.anchor(), draggedTo > 0 && draggedTo < pressed);
    // Selecting lines by their numbers is no edit of the document.
    QVERIFY(!document->isChanged());
}

void LineNumbersTest::numbersScrollWithTheText()
{
    TestWindow w;
    DocumentWindow *document = w.active();
    QPlainTextEdit *editor = document->textControl();
    document->loadText(lines(500));
    LineNumberArea *numbers = numbersOf(document);
    const QImage atTop = numbers->grab().toImage();
    editor->verticalScrollBar()->setValue(200);
    // The block at viewport point (1, 1) is the topmost line in view after scrolling.
    const int firstInView = editor->cursorForPosition(QPoint(1, 1)).blockNumber() + 1;
    QVERIFY(firstInView > 100);
    // The repaint may come after the scroll, so the grabbed image is polled until it differs from
    // the one taken at the top.
    QTRY_VERIFY(numbers->grab().toImage() != atTop);
    // The number at the top is the line at the top.
    const QPoint top = pointOnNumber(document, firstInView);
    sendMouse(numbers, QEvent::MouseButtonPress, top, Qt::LeftButton);
    sendMouse(numbers, QEvent::MouseButtonRelease, top, Qt::NoButton);
    QCOMPARE(document->selText(), QStringLiteral("行%1\n").arg(firstInView));
}

void LineNumbersTest::wheelOverNumbersScrollsTheText()
{
    TestWindow w;
    DocumentWindow *document = w.active();
    document->loadText(lines(500));
    LineNumberArea *numbers = numbersOf(document);
    QScrollBar *bar = document->textControl()->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    const QPoint at(numbers->width() / 2, numbers->height() / 2);
    // An angle delta of (0, -120) is one wheel notch downward. It is sent to the numbers, yet it
    // must move the text's scroll bar.
    QWheelEvent down(at, numbers->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(numbers, &down);
    QVERIFY(bar->value() > 0);
}

void LineNumbersTest::caretLineMarkFollowsTheCaret()
{
    TestWindow w;
    DocumentWindow *document = w.active();
    setPicture(document, QStringLiteral("o|ne\ntwo\nthree"));
    document->setChanged(false);
    focusEditor(w);
    QPlainTextEdit *editor = document->textControl();
    // The spy and the undo count are recorded before any caret move, so that the checks at the end
    // prove the band changed nothing in the text.
    QSignalSpy edits(document, &DocumentWindow::textEdited);
    const int undoSteps = editor->document()->availableUndoSteps();
    QCOMPARE(markedLine(document), 1);

    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(markedLine(document), 2);
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(markedLine(document), 3);
    QTest::keyClick(editor, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(markedLine(document), 2);
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(markedLine(document), 1);

    // The mark is no part of the text.
    QCOMPARE(editor->document()->availableUndoSteps(), undoSteps);
    QVERIFY(!editor->document()->isRedoAvailable());
    QCOMPARE(edits.count(), 0);
    QVERIFY(!document->isChanged());
    QCOMPARE(document->text(), QStringLiteral("one\ntwo\nthree"));
}

void LineNumbersTest::caretLineMarkLeavesTheSelectionVisible()
{
    TestWindow w;
    DocumentWindow *document = w.active();
    setPicture(document, QStringLiteral("a[bcdefgh]i"));
    focusEditor(w);
    QPlainTextEdit *editor = document->textControl();
    QTextCursor inside = editor->textCursor();
    inside.setPosition(4);
    const QRect selected = editor->cursorRect(inside);
    const QColor highlight = editor->palette().color(QPalette::Active, QPalette::Highlight);
    // One grab of the viewport provides both the band sample and the pixel column inside the
    // selection.
    const QImage shown = editor->viewport()->grab().toImage();
    // Past the end of the line the band shows: neither the plain background
    // nor the selection's colour.
    const QColor band = shown.pixelColor(editor->viewport()->width() - 20, selected.center().y());
    QVERIFY(band.rgb() != editor->palette().color(QPalette::Base).rgb());
    QVERIFY(band.rgb() != highlight.rgb());
    // Inside the selection the selection's colour shows, never the band.
    QList<QRgb> column;
    // A vertical strip of pixels through position 4, which lies in the middle of the selected
    // "bcdefgh".
    for (int y = selected.top(); y <= selected.bottom(); ++y)
        column << shown.pixel(selected.center().x(), y);
    QVERIFY(column.contains(highlight.rgb()));
    QVERIFY(!column.contains(band.rgb()));
}

QTEST_MAIN(LineNumbersTest)
#include "tst_line_numbers.moc"
