#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace surimaru {

// Refuses every request that would leave the machine (http, https, ftp, web
// sockets and any other scheme that is not local) unless the user allowed
// remote resources in the panel's menu.
class RemoteBlocker : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void setRemoteAllowed(bool allowed) { m_remoteAllowed = allowed; }
    bool remoteAllowed() const { return m_remoteAllowed; }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    bool m_remoteAllowed = false;
};

} // namespace surimaru
