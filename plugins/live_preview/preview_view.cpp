#include "preview_view.h"

#include "preview_page.h"
#include "preview_scheme.h"
#include "remote_blocker.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace surimaru {

PreviewView::PreviewView(QWidget *parent)
    : QWebEngineView(parent),
      // A profile without a storage name is off the record: no cache,
      // cookies or history written to the disk.
      m_profile(new QWebEngineProfile),
      m_scheme(new PreviewSchemeHandler(m_profile)),
      m_remoteBlocker(new RemoteBlocker(m_profile))
{
    m_profile->installUrlSchemeHandler(kPreviewScheme, m_scheme);
    m_page = new PreviewPage(m_profile, this);
    m_page->setUrlRequestInterceptor(m_remoteBlocker);
    QWebEngineSettings *settings = m_page->settings();
    // The document keeps the keyboard: loading a page must not take it.
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    // Remote resources are governed by the request filter alone.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    setPage(m_page);
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_renderedHandler)
            m_renderedHandler(ok);
    });
}

PreviewView::~PreviewView()
{
    // The page must go before the profile it was made with (which owns the
    // scheme handler and the request filter).
    delete m_page;
    delete m_profile;
}

void PreviewView::render(const QString &text, const QUrl &fileUrl)
{
    const QUrl url = previewUrlOf(fileUrl);
    m_scheme->setDocument(url, text);
    m_page->setDocumentUrl(url);
    // Reloading the page it shows keeps the scroll position and paints the
    // new page over the old one without a blank frame in between.
    if (m_page->url().adjusted(QUrl::RemoveFragment) == url)
        m_page->triggerAction(QWebEnginePage::Reload);
    else
        m_page->load(url);
}

void PreviewView::setLinkHandler(std::function<void(const QUrl &)> handler)
{
    m_page->setLinkHandler(std::move(handler));
}

void PreviewView::setRemoteAllowed(bool allowed)
{
    m_remoteBlocker->setRemoteAllowed(allowed);
}

bool PreviewView::remoteAllowed() const
{
    return m_remoteBlocker->remoteAllowed();
}

void PreviewView::runScript(const QString &script, std::function<void(const QVariant &)> done)
{
    m_page->runJavaScript(script, [done = std::move(done)](const QVariant &result) {
        if (done)
            done(result);
    });
}

} // namespace surimaru
