#include "preview_view.h"

#include "preview_page.h"
#include "preview_scheme.h"
#include "request_filter.h"

#include <QChildEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace surimaru {

PreviewView::PreviewView(QWidget *parent)
    : QWebEngineView(parent),
      // A profile without a storage name is off the record: no cache,
      // cookies or history written to the disk.
      m_profile(new QWebEngineProfile),
      m_scheme(new PreviewSchemeHandler(m_profile)),
      m_requestFilter(new RequestFilter(m_profile))
{
    m_profile->installUrlSchemeHandler(kPreviewScheme, m_scheme);
    // The engine's input widget is a child made with the page: the clicks
    // that reach it are the user's (see eventFilter).
    installEventFilter(this);
    m_page = createPage();
    setPage(m_page);
}

// A page of the panel's profile, with its settings, the request filter and
// the link handler.
PreviewPage *PreviewView::createPage()
{
    auto *page = new PreviewPage(m_profile, this);
    page->setUrlRequestInterceptor(m_requestFilter);
    page->setLinkHandler(m_linkHandler);
    QWebEngineSettings *settings = page->settings();
    // The document keeps the keyboard: loading a page must not take it.
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    // Remote resources are governed by the request filter alone.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    // Local files are governed by the request filter: the page's scripts may
    // not read files outside the document's folder.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    // A window a script asks for without a click is not even requested.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_renderedHandler)
            m_renderedHandler(ok);
    });
    return page;
}

// A page whose script never ends (while (true) {}) never finishes loading,
// and the engine says nothing of it: a render still loading after this long
// is taken for one. A slow page loses nothing, as a new render cuts its load
// short anyway.
bool PreviewView::pageSeemsHung() const
{
    constexpr qint64 kHungAfterMs = 2000;
    return m_page->isLoading() && m_loadingFor.hasExpired(kHungAfterMs);
}

// The spinning renderer would take every later page too: the panel goes on
// with a new page, which gets a renderer of its own.
void PreviewView::replacePage()
{
    QPointer<PreviewPage> hungPage = m_page;
    m_page = createPage();
    setPage(m_page);
    // Deleting the page ends the renderer it spins in (the view may have
    // deleted it already, as its child).
    delete hungPage;
}

PreviewView::~PreviewView()
{
    // The page must go before the profile it was made with (which owns the
    // scheme handler and the request filter).
    delete m_page;
    delete m_profile;
}

bool PreviewView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::ChildAdded)
        static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
    if (watched != this && event->type() == QEvent::MouseButtonRelease) {
        const auto button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::LeftButton || button == Qt::MiddleButton)
            m_page->noteUserClick();
    }
    return QWebEngineView::eventFilter(watched, event);
}

void PreviewView::render(const QString &text, const QUrl &fileUrl, const QString &encodingName)
{
    const QUrl url = previewUrlOf(fileUrl);
    const QByteArray pageCharset = inheritedCharset(encodingName);
    m_scheme->setDocument(url, text, pageCharset);
    m_requestFilter->setDocument(fileUrl.isLocalFile() ? QFileInfo(fileUrl.toLocalFile()).path() : QString(),
                                 !pageCharset.isEmpty());
    if (pageSeemsHung())
        replacePage();
    if (!m_page->isLoading())
        m_loadingFor.start();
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
    m_linkHandler = std::move(handler);
    m_page->setLinkHandler(m_linkHandler);
}

void PreviewView::setRemoteAllowed(bool allowed)
{
    m_requestFilter->setRemoteAllowed(allowed);
}

bool PreviewView::remoteAllowed() const
{
    return m_requestFilter->remoteAllowed();
}

void PreviewView::runScript(const QString &script, std::function<void(const QVariant &)> done)
{
    m_page->runJavaScript(script, [done = std::move(done)](const QVariant &result) {
        if (done)
            done(result);
    });
}

} // namespace surimaru
