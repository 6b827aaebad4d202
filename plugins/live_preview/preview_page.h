#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

class QWebEngineNewWindowRequest;

namespace surimaru {

// The page of the preview: it stays on the document. A link the user clicks
// (in the page or into a new window) goes to the link handler, which opens it
// in the desktop's browser. Nothing else leaves the panel: navigations and
// new windows a script asks for are refused, and so is a click that a script
// turns into another address than the link under the pointer.
class PreviewPage : public QWebEnginePage {
    Q_OBJECT
public:
    PreviewPage(QWebEngineProfile *profile, QObject *parent);

    void setLinkHandler(std::function<void(const QUrl &)> handler) { m_linkHandler = std::move(handler); }
    // The URL the page may show (the document's).
    void setDocumentUrl(const QUrl &url) { m_documentUrl = url; }
    // The user pressed and let go of a mouse button on the page (real input,
    // seen by the view): the link under the pointer, if any, may now open once.
    void noteUserClick();

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

private:
    void onNewWindowRequested(QWebEngineNewWindowRequest &request);
    void openIfClicked(const QUrl &url);

    QUrl m_documentUrl;
    QUrl m_hoveredLink;
    QUrl m_clickedLink;
    std::function<void(const QUrl &)> m_linkHandler;
};

} // namespace surimaru
