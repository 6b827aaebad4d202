#include "preview_page.h"

#include "preview_scheme.h"

namespace surimaru {

namespace {

bool sameDocument(const QUrl &a, const QUrl &b)
{
    return a.adjusted(QUrl::RemoveFragment) == b.adjusted(QUrl::RemoveFragment);
}

// Stands in for a window the page asks for (target="_blank", window.open):
// it passes the first URL it is sent to on as a followed link and never
// shows anything itself.
class LinkCatcherPage : public QWebEnginePage {
public:
    LinkCatcherPage(QWebEngineProfile *profile, std::function<void(const QUrl &)> openLink, QObject *parent)
        : QWebEnginePage(profile, parent), m_openLink(std::move(openLink))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (m_openLink)
            m_openLink(url);
        m_openLink = nullptr;
        deleteLater();
        return false;
    }

private:
    std::function<void(const QUrl &)> m_openLink;
};

} // namespace

PreviewPage::PreviewPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent) {}

bool PreviewPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Frames inside the page load what the page names (remote ones are
    // refused by the request filter).
    if (!isMainFrame)
        return true;
    if (sameDocument(url, m_documentUrl) && type != NavigationTypeFormSubmitted)
        return true;
    if (type == NavigationTypeLinkClicked)
        openLink(url);
    return false;
}

QWebEnginePage *PreviewPage::createWindow(WebWindowType)
{
    return new LinkCatcherPage(profile(), [this](const QUrl &url) { openLink(url); }, this);
}

void PreviewPage::openLink(const QUrl &url)
{
    if (m_linkHandler)
        m_linkHandler(fileUrlOf(url));
}

} // namespace surimaru
