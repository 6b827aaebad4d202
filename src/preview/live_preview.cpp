#include "live_preview.h"

#include "preview/preview_pane.h"
#include "preview/preview_plugin_loader.h"
#include "workspace/document_window.h"
#include "workspace/system_dialogs.h"
#include "workspace/workspace.h"

#include <QDesktopServices>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>

namespace surimaru {

namespace {

const QString kPanelTitle = QStringLiteral("ライブプレビュー");

// The URL a document is shown at: its file, or nothing for an untitled one.
QUrl fileUrlOf(const DocumentWindow &document)
{
    return document.isUntitled() ? QUrl() : QUrl::fromLocalFile(document.caption());
}

} // namespace

LivePreview::LivePreview(Workspace &workspace, QMainWindow *dockHost, QMdiArea *documentArea)
    : QObject(dockHost), m_workspace(workspace), m_dockHost(dockHost), m_documentArea(documentArea),
      m_linkOpener([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    // Typing only restarts this timer; the text is taken when it fires.
    m_renderTimer.setSingleShot(true);
    m_renderTimer.setInterval(kRenderDelayMs);
    connect(&m_renderTimer, &QTimer::timeout, this, &LivePreview::renderNow);
    connect(m_documentArea, &QMdiArea::subWindowActivated, this, &LivePreview::onSubWindowActivated);
}

LivePreview::~LivePreview()
{
    // The panel may outlive this object (it belongs to the main window): its
    // page must not call back into it.
    if (m_dock && m_pane) {
        m_pane->setRenderedHandler(nullptr);
        m_pane->setLinkHandler(nullptr);
    }
    for (const auto &connection : std::as_const(m_documentConnections))
        disconnect(connection);
}

void LivePreview::toggle()
{
    if (isShown())
        m_dock->close();
    else
        show();
}

bool LivePreview::show()
{
    if (!m_dock && !createPanel())
        return false;
    m_dock->show();
    follow(m_workspace.activeDocument());
    renderNow();
    return true;
}

bool LivePreview::isShown() const
{
    return m_dock && m_dock->isVisible();
}

bool LivePreview::createPanel()
{
    QString error;
    PreviewPaneFactory *factory = loadPreviewPlugin(&error);
    if (!factory) {
        m_workspace.dialogs().message(m_workspace.dialogOwner(), QMessageBox::Warning, kPanelTitle,
                                      QStringLiteral("ライブプレビューを表示できません。\n%1").arg(error),
                                      QMessageBox::Ok);
        return false;
    }
    m_dock = new QDockWidget(kPanelTitle, m_dockHost);
    m_dock->setObjectName(QStringLiteral("LivePreviewPanel"));
    m_dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable
                        | QDockWidget::DockWidgetClosable);
    // The panel is looked at, not typed into: it never takes the keyboard
    // unless the user clicks into the page.
    m_dock->setFocusPolicy(Qt::NoFocus);
    m_pane = factory->createPane(m_dock);
    m_pane->setLinkHandler([this](const QUrl &url) { m_linkOpener(url); });
    m_pane->setRenderedHandler([this](bool ok) { emit rendered(ok); });
    QWidget *view = m_pane->widget();
    view->setFocusPolicy(Qt::ClickFocus);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &LivePreview::showContextMenu);
    m_dock->setWidget(view);
    m_dockHost->addDockWidget(Qt::RightDockWidgetArea, m_dock);
    // Wide enough to read a page: two fifths of the window to begin with.
    m_dockHost->resizeDocks({m_dock}, {m_dockHost->width() * 2 / 5}, Qt::Horizontal);
    connect(m_dock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        // A panel behind another tab is still open; only closing stops the renders.
        if (!m_dock->isVisible())
            m_renderTimer.stop();
        emit shownChanged(m_dock->isVisible());
        if (visible)
            scheduleRender();
    });
    return true;
}

// The panel's own menu: whether remote resources may load.
void LivePreview::showContextMenu(const QPoint &position)
{
    QMenu menu;
    QAction *remote = menu.addAction(QStringLiteral("外部のリソースを読み込む(&R)"));
    remote->setCheckable(true);
    remote->setChecked(m_pane->remoteAllowed());
    connect(remote, &QAction::toggled, this, [this](bool allowed) {
        m_pane->setRemoteAllowed(allowed);
        renderNow();
    });
    menu.addAction(QStringLiteral("再表示(&U)"), this, &LivePreview::renderNow);
    menu.exec(m_pane->widget()->mapToGlobal(position));
}

void LivePreview::onSubWindowActivated(QMdiSubWindow *window)
{
    // Activation moves to nothing when another top-level window (the
    // floating panel itself) takes the focus: keep showing the document.
    auto *document = qobject_cast<DocumentWindow *>(window);
    if (!document && m_workspace.documentCount() > 0)
        return;
    follow(document);
    if (isShown())
        renderNow();
}

void LivePreview::follow(DocumentWindow *document)
{
    if (document == m_document)
        return;
    for (const auto &connection : std::as_const(m_documentConnections))
        disconnect(connection);
    m_documentConnections.clear();
    m_document = document;
    if (!document)
        return;
    m_documentConnections = {
        connect(document, &DocumentWindow::textEdited, this, &LivePreview::scheduleRender),
        // Save As changes the caption, and with it the folder links resolve in.
        connect(document, &QWidget::windowTitleChanged, this, &LivePreview::scheduleRender),
        // The last document closed: the panel goes blank (others activate in turn).
        connect(document, &DocumentWindow::closed, this, [this] {
            follow(m_workspace.activeDocument());
            scheduleRender();
        }),
    };
}

void LivePreview::scheduleRender()
{
    if (isShown())
        m_renderTimer.start();
}

void LivePreview::renderNow()
{
    m_renderTimer.stop();
    if (!m_pane || !isShown())
        return;
    if (m_document)
        m_pane->render(m_document->text(), fileUrlOf(*m_document), encodingName(m_document->fileFormat().encoding));
    else
        m_pane->render(QString(), QUrl(), QString());
}

} // namespace surimaru
