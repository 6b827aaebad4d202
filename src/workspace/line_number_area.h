#pragma once

#include <QTextBlock>
#include <QWidget>

namespace surimaru {

class DocumentEditor;

// The numbers of the lines at the left of a document's text. Its width
// follows the number of digits of the last line's number; it scrolls with
// the text and paints only the lines in view, so a long page costs no more
// than a short one. Pressing on a number selects that line (with its line
// break); dragging over numbers extends the selection line by line, and
// Shift+press extends the selection from its anchor. The wheel over the
// numbers scrolls the text.
class LineNumberArea : public QWidget {
    Q_OBJECT
public:
    explicit LineNumberArea(DocumentEditor *editor);

    QSize sizeHint() const override;
    // Hiding the numbers gives their room back to the text.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int widthForDigits() const;
    void updateMargin();
    void onBlockCountChanged(int blockCount);
    void followEditorUpdate(const QRect &rect, int dy);
    void placeBesideText();
    QTextBlock blockAt(int y) const;
    void selectLines(int anchorLine, const QTextBlock &current);

    DocumentEditor *m_editor;
    QObject *m_viewport; // the editor's viewport, compared without calling into a dying editor
    int m_digits = 1;
    // The line where a press on the numbers began, while the button is down.
    int m_anchorLine = -1;
};

} // namespace surimaru
