#pragma once

#include "preview/preview_pane.h"

#include <QElapsedTimer>
#include <QWebEngineView>

namespace surimaru {

class PreviewPage;
class PreviewSchemeHandler;
class RequestFilter;

// The web view of the panel, with a private profile of its own (nothing kept
// on disk), the document's scheme, the remote filter and the page that keeps
// links away from the panel.
class PreviewView : public QWebEngineView, public PreviewPane {
    Q_OBJECT
public:
    explicit PreviewView(QWidget *parent);
    ~PreviewView() override;

    QWidget *widget() override { return this; }
    void render(const QString &text, const QUrl &fileUrl, const QString &encodingName) override;
    void setRenderedHandler(std::function<void(bool)> handler) override { m_renderedHandler = std::move(handler); }
    void setLinkHandler(std::function<void(const QUrl &)> handler) override;
    void setRemoteAllowed(bool allowed) override;
    bool remoteAllowed() const override;
    void runScript(const QString &script, std::function<void(const QVariant &)> done) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PreviewPage *createPage();
    bool pageSeemsHung() const;
    void replacePage();

    QWebEngineProfile *m_profile;
    PreviewSchemeHandler *m_scheme;
    RequestFilter *m_requestFilter;
    PreviewPage *m_page;
    std::function<void(bool)> m_renderedHandler;
    std::function<void(const QUrl &)> m_linkHandler;
    // Since the page last started loading after being at rest.
    QElapsedTimer m_loadingFor;
};

} // namespace surimaru
