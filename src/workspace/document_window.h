#pragma once

#include "storage/disk_snapshot.h"
#include "storage/text_encoding.h"
#include "text/stand_ins.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QStringList>

class QDropEvent;
class QMimeData;
#include <functional>
#include <utility>

namespace surimaru {

class HtmlHighlighting;
class CaretMarks;
class LineNumberArea;

// Text1: the document's plain-text control. It raises the Tag popup menu for
// the right button, the Menu key and Shift+F10 instead of its own context menu.
// Every paste (keys, Edit menu, toolbar, middle button, drop) inserts the
// plain text of the source and nothing else.
class DocumentEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DocumentEditor(QWidget *parent = nullptr);

    // For the line numbers beside the text, which follow its layout.
    using QPlainTextEdit::blockBoundingGeometry;
    using QPlainTextEdit::blockBoundingRect;
    using QPlainTextEdit::contentOffset;
    using QPlainTextEdit::firstVisibleBlock;
    using QPlainTextEdit::setViewportMargins;

signals:
    void popupRequested();
    void filesDropped(const QStringList &paths);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

// The local files a drag carries (file URLs), or none when it carries
// anything else (a text selection, web links).
QStringList droppedFiles(const QMimeData *source);
// Takes a drag of files as a copy: the source must never delete its files
// because they were "moved" into an editor.
void acceptFileDrag(QDropEvent *event);

// Form1: one document inside the main window. Its caption is the document's
// identity: the file's full path, or "無題" followed by a number.
class DocumentWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit DocumentWindow(const QString &caption, QWidget *parent = nullptr);

    DocumentEditor *textControl() const { return m_editor; }

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }
    bool isUntitled() const;

    // IsChanged: true after any committed change of the text since the last
    // load or save. A word still being composed in an input method (the
    // pre-edit) is not a change; committing it is.
    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // The whole text with "\n" line breaks, every character kept as typed
    // (no-break spaces included).
    QString text() const;
    // Replaces the whole text with a fresh undo history (used by Open).
    void loadText(const QString &text);
    // The same a slice at a time, for a large text: after each slice,
    // betweenSlices is told the share loaded (0 to 100) and may stop the load
    // by answering false, which leaves part of the text loaded. Returns
    // whether the whole text was loaded.
    bool loadTextInSlices(const QString &text, const std::function<bool(int percent)> &betweenSlices);
    // Text as the editor control holds it, to be inserted there: the
    // characters that the control would take for line breaks are held as
    // stand-ins (see StandIns).
    QString editorText(const QString &text) const;

    // Selection access in characters, a line break counting as one.
    QString selText() const;
    void setSelText(const QString &text);
    int selStart() const;
    void setSelStart(int position);
    int selLength() const;
    void setSelLength(int length);

    // How the document's file is encoded, so that Save writes it back alike.
    const FileFormat &fileFormat() const { return m_format; }
    void setFileFormat(const FileFormat &format);
    // The document's file as opened or last saved, to notice other programs' changes.
    FileOnDisk &fileOnDisk() { return m_fileOnDisk; }

    // Decides whether the window may close (the save prompt); set by the
    // file commands. Without one the window closes at once.
    void setCloseGuard(std::function<bool(DocumentWindow *)> guard) { m_closeGuard = std::move(guard); }
    // Closes without consulting the guard (after the main window asked already).
    void closeWithoutAsking();

    // Whether the HTML in the text is coloured (on unless switched off, see
    // setHighlightingInAllDocuments).
    bool highlighting() const;
    void setHighlighting(bool on);
    // The line numbers at the left of the text (shown unless turned off).
    void setLineNumbersShown(bool shown);
    bool lineNumbersShown() const;
    // Moves the caret to the partner of the start or end tag it is in; false
    // when it is in none or the tag has no partner.
    bool jumpToMatchingTag();
    // Redoes the last undone step (one insertion, one typing step).
    void redo();
    bool isRedoAvailable() const;

signals:
    // Emitted on each committed change of the text (typing, deleting,
    // pasting, undo, redo, commands, loading), never for a pre-edit.
    void textEdited(surimaru::DocumentWindow *document);
    void popupRequested(surimaru::DocumentWindow *document);
    void closed(surimaru::DocumentWindow *document);
    void fileFormatChanged(surimaru::DocumentWindow *document);
    // Files were dropped on the text: they open as documents of their own.
    void filesDropped(const QStringList &paths);
    // Whether there is something to redo, on each change of it.
    void redoAvailable(bool available);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void closeOnWindowsChords();
    // Where the document stands in its undo history: (undo steps, redo steps).
    using HistoryPosition = std::pair<int, int>;
    HistoryPosition historyPosition() const;
    void onContentsChange(int position, int charsRemoved, int charsAdded);

    DocumentEditor *m_editor;
    LineNumberArea *m_lineNumbers;
    CaretMarks *m_caretMarks;
    HistoryPosition m_historyPosition;
    bool m_changed = false;
    bool m_closeApproved = false;
    bool m_closed = false;
    FileFormat m_format;
    FileOnDisk m_fileOnDisk;
    StandIns m_standIns;
    HtmlHighlighting *m_highlighting;
    std::function<bool(DocumentWindow *)> m_closeGuard;
};

// Design size of a document window, in twips.
inline constexpr int kDocumentWidthTwips = 6330;
inline constexpr int kDocumentHeightTwips = 3630;

} // namespace surimaru
