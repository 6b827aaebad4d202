#pragma once

#include "files/text_encoding.h"

#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <functional>

namespace surimaru {

// Text1: the document's plain-text control. It raises the Tag popup menu for
// the right button, the Menu key and Shift+F10 instead of its own context menu.
class DocumentEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DocumentEditor(QWidget *parent = nullptr);

signals:
    void popupRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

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

    // IsChanged: true after any change of the text since the last load or save.
    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }

    // The whole text with "\n" line breaks, every character kept as typed
    // (no-break spaces included).
    QString text() const;
    // Replaces the whole text with a fresh undo history (used by Open).
    void loadText(const QString &text);

    // Selection access in characters, a line break counting as one.
    QString selText() const;
    void setSelText(const QString &text);
    int selStart() const;
    void setSelStart(int position);
    int selLength() const;
    void setSelLength(int length);

    // How the document's file is encoded, so that Save writes it back alike.
    const FileFormat &fileFormat() const { return m_format; }
    void setFileFormat(const FileFormat &format) { m_format = format; }

    // Decides whether the window may close (the save prompt); set by the
    // file commands. Without one the window closes at once.
    void setCloseGuard(std::function<bool(DocumentWindow *)> guard) { m_closeGuard = std::move(guard); }
    // Closes without consulting the guard (after the main window asked already).
    void closeWithoutAsking();

signals:
    void textEdited(surimaru::DocumentWindow *document);
    void popupRequested(surimaru::DocumentWindow *document);
    void closed(surimaru::DocumentWindow *document);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void closeOnWindowsChords();

    DocumentEditor *m_editor;
    bool m_changed = false;
    bool m_closeApproved = false;
    bool m_closed = false;
    FileFormat m_format;
    std::function<bool(DocumentWindow *)> m_closeGuard;
};

// Design size of a document window, in twips.
inline constexpr int kDocumentWidthTwips = 6330;
inline constexpr int kDocumentHeightTwips = 3630;

} // namespace surimaru
