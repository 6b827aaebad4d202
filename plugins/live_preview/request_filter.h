#pragma once

#include <QString>
#include <QWebEngineUrlRequestInterceptor>

namespace surimaru {

// Decides what the page may load, as each request starts:
// - remote resources (http, https, ftp, web sockets and any other scheme that
//   is not local) only when the user allowed them in the panel's menu;
// - local files (file: and the document's own scheme) freely inside the
//   document's folder tree; outside it only as a browser opening the file
//   would show them, never readable by the page's scripts.
class RequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void setRemoteAllowed(bool allowed) { m_remoteAllowed = allowed; }
    bool remoteAllowed() const { return m_remoteAllowed; }

    // The folder of the document shown (empty: untitled, it has none), and
    // whether its style sheets and scripts need the page's own charset, which
    // only the document's scheme can give them.
    void setDocument(const QString &folder, bool servesPageCharset);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    bool isInsideDocumentFolder(const QString &path) const;
    void filterLocalRequest(QWebEngineUrlRequestInfo &info) const;

    bool m_remoteAllowed = false;
    QString m_documentFolder;        // canonical, without a final '/'
    bool m_servesPageCharset = false;
};

} // namespace surimaru
