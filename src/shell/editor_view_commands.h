#pragma once

#include <QMetaObject>
#include <QObject>

namespace surimaru {

class DocumentWindow;
class LivePreview;
class MainWindow;
class UserTags;

// The View items that change how every document window shows its text
// (HTML colouring, line numbers, the live preview panel), and the Edit
// menu's やり直し, enabled only while the active document has something to
// redo. The two switches are kept in section "View" of the settings file.
class EditorViewCommands : public QObject {
    Q_OBJECT
public:
    EditorViewCommands(MainWindow &window, UserTags &settings);

    LivePreview *livePreview() const { return m_livePreview; }

private:
    void setHighlighting(bool on);
    void setLineNumbers(bool on);
    void followActiveDocument(DocumentWindow *document);

    MainWindow &m_window;
    UserTags &m_settings;
    LivePreview *m_livePreview;
    QMetaObject::Connection m_redoWatch;
};

} // namespace surimaru
