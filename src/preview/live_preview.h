#pragma once

#include <QObject>
#include <QDockWidget>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <functional>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QPoint;

namespace surimaru {

class DocumentWindow;
class PreviewPane;
class Workspace;

// The live preview: a panel at the right of the main window that shows the
// active document as a web page, its text as it is now. It follows the active
// document window and renders again a short pause after the typing stops;
// the web engine is loaded the first time the panel opens.
class LivePreview : public QObject {
    Q_OBJECT
public:
    // The pause after the last change before the panel renders again.
    static constexpr int kRenderDelayMs = 300;

    // `documentArea` is the area that holds the document windows: the panel
    // follows its active window.
    LivePreview(Workspace &workspace, QMainWindow *dockHost, QMdiArea *documentArea);
    ~LivePreview() override;

    // Opens the panel (loading the web engine the first time) or closes it.
    void toggle();
    // Opens the panel; false (after telling the user) when the web engine
    // cannot be loaded.
    bool show();
    bool isShown() const;

    // The panel and its web view: nullptr until first opened.
    QDockWidget *dock() const { return m_dock.data(); }
    PreviewPane *pane() const { return m_pane; }

    // How a clicked link is opened; the desktop's browser by default.
    void setLinkOpener(std::function<void(const QUrl &)> opener) { m_linkOpener = std::move(opener); }

signals:
    // The panel was opened or closed (by the program or the user).
    void shownChanged(bool shown);
    // A render finished loading in the panel.
    void rendered(bool ok);

private:
    bool createPanel();
    void showContextMenu(const QPoint &position);
    void follow(DocumentWindow *document);
    void onSubWindowActivated(QMdiSubWindow *window);
    void scheduleRender();
    void renderNow();

    Workspace &m_workspace;
    QMainWindow *m_dockHost;
    QMdiArea *m_documentArea;
    QPointer<QDockWidget> m_dock;
    PreviewPane *m_pane = nullptr;
    QPointer<DocumentWindow> m_document;
    QList<QMetaObject::Connection> m_documentConnections;
    QTimer m_renderTimer;
    std::function<void(const QUrl &)> m_linkOpener;
};

} // namespace surimaru
