#include "workspace/document_window.h"

#include "text/text_slices.h"
#include "workspace/html_highlighting.h"
#include "workspace/caret_marks.h"
#include "workspace/line_number_area.h"
#include "workspace/twips.h"

#include <QCloseEvent>
#include <algorithm>
#include <QKeyEvent>
#include <QMenu>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace surimaru {

DocumentEditor::DocumentEditor(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Text1"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 12));
    // The Tag popup takes the place of the control's own context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
}

void DocumentEditor::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        setFocus(Qt::PopupFocusReason);
        emit popupRequested();
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

void DocumentEditor::keyPressEvent(QKeyEvent *event)
{
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool menuKey = event->key() == Qt::Key_Menu;
    const bool shiftF10 = event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
        setFocus(Qt::PopupFocusReason);
        emit popupRequested();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

QStringList droppedFiles(const QMimeData *source)
{
    QStringList paths;
    if (!source || !source->hasUrls())
        return paths;
    for (const QUrl &url : source->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.append(url.toLocalFile());
    return paths;
}

void acceptFileDrag(QDropEvent *event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DocumentEditor::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppedFiles(event->mimeData()).isEmpty())
        QPlainTextEdit::dragEnterEvent(event);
    else
        acceptFileDrag(event);
}

void DocumentEditor::dragMoveEvent(QDragMoveEvent *event)
{
    if (droppedFiles(event->mimeData()).isEmpty())
        QPlainTextEdit::dragMoveEvent(event);
    else
        acceptFileDrag(event);
}

void DocumentEditor::dropEvent(QDropEvent *event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    acceptFileDrag(event);
    emit filesDropped(files);
}

bool DocumentEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText() && !source->text().isEmpty();
}

void DocumentEditor::insertFromMimeData(const QMimeData *source)
{
    // Qt 6.4 reads the first format of the source without checking that
    // there is one: an ownerless X clipboard (data with no formats) crashed
    // the program. It would also render a source offering Markdown first.
    // Handing Qt a copy with only the plain text avoids both.
    if (!canInsertFromMimeData(source))
        return;
    QMimeData plainText;
    plainText.setText(source->text());
    QPlainTextEdit::insertFromMimeData(&plainText);
}

DocumentWindow::DocumentWindow(const QString &caption, QWidget *parent)
    : QMdiSubWindow(parent)
    , m_editor(new DocumentEditor(this))
    , m_lineNumbers(new LineNumberArea(m_editor))
    , m_caretMarks(new CaretMarks(m_editor))
    , m_highlighting(new HtmlHighlighting(m_editor))
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setWidget(m_editor);
    resize(twipsToPixels(kDocumentWidthTwips), twipsToPixels(kDocumentHeightTwips));
    closeOnWindowsChords();
    connect(m_editor, &DocumentEditor::filesDropped, this, &DocumentWindow::filesDropped);

    m_historyPosition = historyPosition();
    connect(m_editor->document(), &QTextDocument::contentsChange, this, &DocumentWindow::onContentsChange);
    connect(m_editor, &DocumentEditor::popupRequested, this, [this] { emit popupRequested(this); });
    connect(m_editor, &QPlainTextEdit::redoAvailable, this, &DocumentWindow::redoAvailable);
}

void DocumentWindow::setLineNumbersShown(bool shown)
{
    m_lineNumbers->setVisible(shown);
}

bool DocumentWindow::lineNumbersShown() const
{
    return !m_lineNumbers->isHidden();
}

bool DocumentWindow::jumpToMatchingTag()
{
    return m_caretMarks->jumpToPartner();
}

void DocumentWindow::redo()
{
    m_editor->redo();
}

bool DocumentWindow::isRedoAvailable() const
{
    return m_editor->document()->isRedoAvailable();
}

void DocumentWindow::closeOnWindowsChords()
{
    // Qt gives the close item of the window's own menu the platform's chords:
    // on X11 only Ctrl+W. Ctrl+F4 closes a document window too, as on Windows.
    const QList<QKeySequence> platformClose = QKeySequence::keyBindings(QKeySequence::Close);
    for (QAction *item : systemMenu()->actions()) {
        const QList<QKeySequence> chords = item->shortcuts();
        const bool closes = std::any_of(chords.begin(), chords.end(),
                                        [&](const QKeySequence &chord) { return platformClose.contains(chord); });
        if (closes)
            item->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_W)});
    }
}

DocumentWindow::HistoryPosition DocumentWindow::historyPosition() const
{
    const QTextDocument *document = m_editor->document();
    return {document->availableUndoSteps(), document->availableRedoSteps()};
}

void DocumentWindow::onContentsChange(int /*position*/, int charsRemoved, int charsAdded)
{
    // Qt reports the pre-edit of an input method (shown, updated, cancelled,
    // or the input method switched on) like a change of the text: the whole
    // line removed and added again, the text and the undo history untouched.
    // A committed edit either changes the length or moves the undo history
    // (a new step, or one undone or redone). The history is always kept;
    // only loading turns it off, and loading replaces the whole text,
    // which Qt reports as a removal and then an insertion.
    const HistoryPosition before = std::exchange(m_historyPosition, historyPosition());
    if (charsRemoved == charsAdded && m_historyPosition == before)
        return;
    m_changed = true;
    emit textEdited(this);
}

bool DocumentWindow::isUntitled() const
{
    return caption().startsWith(QStringLiteral("無題"));
}

QString DocumentWindow::text() const
{
    // toPlainText() would turn no-break spaces into plain spaces.
    QString raw = m_editor->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return m_standIns.fromEditor(std::move(raw));
}

QString DocumentWindow::editorText(const QString &text) const
{
    return m_standIns.toEditor(text);
}

void DocumentWindow::setFileFormat(const FileFormat &format)
{
    m_format = format;
    emit fileFormatChanged(this);
}

void DocumentWindow::loadText(const QString &text)
{
    m_standIns = StandIns::chosenFor(text);
    m_editor->setPlainText(m_standIns.toEditor(text));
}

bool DocumentWindow::loadTextInSlices(const QString &text, const std::function<bool(int)> &betweenSlices)
{
    // About 50 ms of work each on a 2-core machine: the window stays lively
    // and the whole takes no longer than setPlainText.
    constexpr qsizetype kSlice = 1 << 20;
    m_standIns = StandIns::chosenFor(text);
    const QString editorText = m_standIns.toEditor(text);
    QTextDocument *document = m_editor->document();
    // As setPlainText does: no undo step for the load, and a fresh history.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    bool loaded = true;
    for (qsizetype start = 0; start < editorText.size();) {
        const qsizetype size = sliceLength(editorText, start, editorText.size(), kSlice);
        cursor.insertText(editorText.sliced(start, size));
        start += size;
        if (!betweenSlices(int(start * 100 / editorText.size()))) {
            loaded = false;
            break;
        }
    }
    document->setUndoRedoEnabled(true);
    m_editor->moveCursor(QTextCursor::Start);
    return loaded;
}

QString DocumentWindow::selText() const
{
    QString selected = m_editor->textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, u'\n');
    return m_standIns.fromEditor(std::move(selected));
}

void DocumentWindow::setSelText(const QString &text)
{
    QTextCursor cursor = m_editor->textCursor();
    cursor.insertText(m_standIns.toEditor(text));
    m_editor->setTextCursor(cursor);
}

int DocumentWindow::selStart() const
{
    return m_editor->textCursor().selectionStart();
}

void DocumentWindow::setSelStart(int position)
{
    QTextCursor cursor = m_editor->textCursor();
    cursor.setPosition(std::clamp(position, 0, m_editor->document()->characterCount() - 1));
    m_editor->setTextCursor(cursor);
}

int DocumentWindow::selLength() const
{
    const QTextCursor cursor = m_editor->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void DocumentWindow::setSelLength(int length)
{
    QTextCursor cursor = m_editor->textCursor();
    const int start = cursor.selectionStart();
    const int end = std::clamp(start + length, start, m_editor->document()->characterCount() - 1);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}

bool DocumentWindow::highlighting() const
{
    return m_highlighting->isEnabled();
}

void DocumentWindow::setHighlighting(bool on)
{
    m_highlighting->setEnabled(on);
}

void DocumentWindow::closeWithoutAsking()
{
    m_closeApproved = true;
    close();
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closeApproved && m_closeGuard && !m_closeGuard(this)) {
        event->ignore();
        return;
    }
    m_closeApproved = true;
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted() && !m_closed) {
        m_closed = true;
        emit closed(this);
    }
}

} // namespace surimaru
