#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

namespace surimaru {

// The page of the preview: it stays on the document. A link the user follows
// (in the page or into a new window) goes to the link handler, which opens it
// in the desktop's browser; any other attempt to navigate away is refused.
class PreviewPage : public QWebEnginePage {
    Q_OBJECT
public:
    PreviewPage(QWebEngineProfile *profile, QObject *parent);

    void setLinkHandler(std::function<void(const QUrl &)> handler) { m_linkHandler = std::move(handler); }
    // The URL the page may show (the document's).
    void setDocumentUrl(const QUrl &url) { m_documentUrl = url; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

private:
    void openLink(const QUrl &url);

    QUrl m_documentUrl;
    std::function<void(const QUrl &)> m_linkHandler;
};

} // namespace surimaru
