#include "preview_page.h"

#include "preview_scheme.h"

#include <QWebEngineNewWindowRequest>

namespace surimaru {

namespace {

bool sameDocument(const QUrl &a, const QUrl &b)
{
    return a.adjusted(QUrl::RemoveFragment) == b.adjusted(QUrl::RemoveFragment);
}

// What may be handed to the desktop: a web page, or a local file (links to
// the document's folder arrive in the document's scheme and become file:).
bool mayOpenOutside(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
           || scheme == QLatin1String("file") || scheme == QLatin1String(kPreviewScheme);
}

} // namespace

PreviewPage::PreviewPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    // The engine reports the link under the pointer as the mouse moves; a
    // script cannot fake that.
    connect(this, &QWebEnginePage::linkHovered, this, [this](const QString &url) { m_hoveredLink = QUrl(url); });
    connect(this, &QWebEnginePage::newWindowRequested, this, &PreviewPage::onNewWindowRequested);
}

void PreviewPage::noteUserClick()
{
    m_clickedLink = m_hoveredLink;
}

bool PreviewPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Frames inside the page load what the page names (the request filter
    // decides what they may read).
    if (!isMainFrame)
        return true;
    if (sameDocument(url, m_documentUrl) && type != NavigationTypeFormSubmitted)
        return true;
    if (type == NavigationTypeLinkClicked)
        openIfClicked(url);
    return false;
}

// Returning no page makes the engine ask through newWindowRequested, which
// says where the window was to go.
QWebEnginePage *PreviewPage::createWindow(WebWindowType)
{
    return nullptr;
}

// target="_blank" links and window.open(): never a window of their own; a
// clicked link opens outside like any other, a script's window not at all.
void PreviewPage::onNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    if (request.isUserInitiated())
        openIfClicked(request.requestedUrl());
}

// Only the link the user clicked, exactly as it was under the pointer, and
// once: a script that navigates on its own (location, a.click(), a timer, a
// redirect) or puts another address in place of the click opens nothing.
void PreviewPage::openIfClicked(const QUrl &url)
{
    if (m_clickedLink.isEmpty() || url != m_clickedLink || !mayOpenOutside(url))
        return;
    m_clickedLink.clear();
    if (m_linkHandler)
        m_linkHandler(fileUrlOf(url));
}

} // namespace surimaru
