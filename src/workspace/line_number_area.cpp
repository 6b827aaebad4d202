/*
 * Draws the line numbers of a DocumentEditor in a strip it reserves as the left viewport margin,
 * and lets clicks and drags there select whole lines. The strip is as wide as the digits of the
 * line count plus one spare digit, so its width and margin change only when that digit count
 * changes. It repaints or scrolls along with the editor's updateRequest signal and moves to match
 * the viewport whenever the viewport is resized. A press records an anchor line, moves extend the
 * selection from it while the left button is held, and a release clears it.
 */
#include "workspace/line_number_area.h"

#include "workspace/document_window.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

namespace surimaru {

namespace {

// Counts decimal digits, so 0 and negative numbers give 1; for example 1000 is divided to 100, 10
// and 1, giving 4.
int digitCount(int number)
{
    int digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

LineNumberArea::LineNumberArea(DocumentEditor *editor)
    : QWidget(editor)
    , m_editor(editor)
    , m_viewport(editor->viewport())
{
    setObjectName(QStringLiteral("LineNumbers"));
    setCursor(Qt::ArrowCursor);
    m_digits = digitCount(editor->blockCount());
    connect(editor, &QPlainTextEdit::blockCountChanged, this, &LineNumberArea::onBlockCountChanged);
    connect(editor, &QPlainTextEdit::updateRequest, this, &LineNumberArea::followEditorUpdate);
    // The caret's line number is drawn stronger than the others.
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, qOverload<>(&QWidget::update));
    // The numbers stand beside the text's viewport, above the horizontal
    // scroll bar.
    m_viewport->installEventFilter(this);
    updateMargin();
    placeBesideText();
}

QSize LineNumberArea::sizeHint() const
{
    return {widthForDigits(), 0};
}

int LineNumberArea::widthForDigits() const
{
    const int digitWidth = fontMetrics().horizontalAdvance(u'9');
    // One spare digit width beyond the digits: half of it pads each side, since paintEvent
    // right-aligns the text half a digit short of the edge. For example, 4 digits of 8 pixels make
    // 40 pixels.
    return digitWidth * m_digits + digitWidth;
}

void LineNumberArea::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    updateMargin();
}

void LineNumberArea::updateMargin()
{
    // QWidget::setVisible runs before this in setVisible, so a hidden strip already gives its
    // whole margin back to the text here.
    const int width = isHidden() ? 0 : widthForDigits();
    m_editor->setViewportMargins(width, 0, 0, 0);
    placeBesideText();
}

void LineNumberArea::placeBesideText()
{
    const QRect text = m_editor->viewport()->geometry();
    // The margin starts at the left of the contents rect; taking the viewport's top and height
    // keeps the strip off the horizontal scroll bar.
    setGeometry(m_editor->contentsRect().left(), text.top(), widthForDigits(), text.height());
}

void LineNumberArea::onBlockCountChanged(int blockCount)
{
    // Only the count of digits matters: no walk over the document.
    const int digits = digitCount(blockCount);
    if (digits == m_digits)
        return;
    m_digits = digits;
    updateMargin();
}

void LineNumberArea::followEditorUpdate(const QRect &rect, int dy)
{
    // A nonzero dy means the editor scrolled its text, so the numbers move by the same amount;
    // otherwise only the band the editor repaints is repainted here.
    if (dy != 0)
        scroll(0, dy);
    else
        update(0, rect.y(), width(), rect.height());
}

bool LineNumberArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize)
        placeBesideText();
    return QWidget::eventFilter(watched, event);
}

void LineNumberArea::changeEvent(QEvent *event)
{
    // The numbers take the editor's font: a new font may need a new width.
    if (event->type() == QEvent::FontChange)
        updateMargin();
    QWidget::changeEvent(event);
}

void LineNumberArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QPalette &colours = palette();
    painter.fillRect(event->rect(), colours.color(QPalette::Window));
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawLine(width() - 1, event->rect().top(), width() - 1, event->rect().bottom());

    const int caretLine = m_editor->textCursor().blockNumber();
    // Right edge for the numbers, half a digit in from the separator line.
    const int textWidth = width() - fontMetrics().horizontalAdvance(u'9') / 2;
    QTextBlock block = m_editor->firstVisibleBlock();
    // Block geometry is in document coordinates; adding the content offset puts the first visible
    // block's top in this widget's coordinates.
    int top = qRound(m_editor->blockBoundingGeometry(block).translated(m_editor->contentOffset()).top());
    // Blocks are walked from the first visible one until one starts below the area to repaint; a
    // hidden block draws nothing but still moves top by its height.
    while (block.isValid() && top <= event->rect().bottom()) {
        const int bottom = top + qRound(m_editor->blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= event->rect().top()) {
            const bool caretHere = block.blockNumber() == caretLine;
            painter.setPen(colours.color(caretHere ? QPalette::Text : QPalette::PlaceholderText));
            painter.drawText(0, top, textWidth, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        }
        block = block.next();
        top = bottom;
    }
}

QTextBlock LineNumberArea::blockAt(int y) const
{
    // Above the text: the line before the first in view, so that dragging
    // up scrolls line by line (the editor shows the caret's line).
    QTextBlock block = m_editor->firstVisibleBlock();
    int top = qRound(m_editor->blockBoundingGeometry(block).translated(m_editor->contentOffset()).top());
    if (y < top && block.previous().isValid())
        return block.previous();
    while (block.isValid()) {
        const int bottom = top + qRound(m_editor->blockBoundingRect(block).height());
        // A y below the last line selects the last line, so dragging past the end of the text
        // stays on it.
        if (y < bottom || !block.next().isValid())
            return block;
        block = block.next();
        top = bottom;
    }
    // Reached only when the first visible block is not valid.
    return m_editor->document()->lastBlock();
}

void LineNumberArea::selectLines(int anchorLine, const QTextBlock &current)
{
    const QTextBlock anchor = m_editor->document()->findBlockByNumber(anchorLine);
    auto lineEnd = [](const QTextBlock &block) {
        // The end is the start of the next line, so the selection takes the line break with it;
        // the last line has no break, so it ends one short of its block length.
        return block.next().isValid() ? block.next().position() : block.position() + block.length() - 1;
    };
    QTextCursor cursor(m_editor->document());
    if (current.blockNumber() >= anchorLine) {
        cursor.setPosition(anchor.position());
        cursor.setPosition(lineEnd(current), QTextCursor::KeepAnchor);
    } else {
        cursor.setPosition(lineEnd(anchor));
        cursor.setPosition(current.position(), QTextCursor::KeepAnchor);
    }
    m_editor->setTextCursor(cursor);
}

void LineNumberArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_editor->setFocus(Qt::MouseFocusReason);
    const QTextBlock pressed = blockAt(event->position().toPoint().y());
    // Shift extends the selection from the line where it (or the caret) began.
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    // With Shift, the anchor is the line holding the present selection's anchor, not the pressed
    // line.
    m_anchorLine = extend ? m_editor->document()->findBlock(m_editor->textCursor().anchor()).blockNumber()
                          : pressed.blockNumber();
    selectLines(m_anchorLine, pressed);
    event->accept();
}

void LineNumberArea::mouseMoveEvent(QMouseEvent *event)
{
    // An anchor line of -1 means no press started here, since mouseReleaseEvent sets it back to
    // -1.
    if (m_anchorLine < 0 || !event->buttons().testFlag(Qt::LeftButton))
        return;
    selectLines(m_anchorLine, blockAt(event->position().toPoint().y()));
    event->accept();
}

void LineNumberArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_anchorLine = -1;
    event->accept();
}

void LineNumberArea::wheelEvent(QWheelEvent *event)
{
    // The wheel over the numbers scrolls the text, as over the text itself
    // (the editor only takes wheel events through its viewport).
    QCoreApplication::sendEvent(m_editor->viewport(), event);
}

} // namespace surimaru
