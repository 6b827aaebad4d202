#include "remote_blocker.h"

#include "preview_scheme.h"

#include <QWebEngineUrlRequestInfo>

namespace surimaru {

namespace {

// Schemes whose content never comes from another machine. Everything else is
// taken as remote, so that a scheme nobody thought of is refused, not let through.
bool isLocalScheme(const QString &scheme)
{
    static const QStringList local = {QString::fromLatin1(kPreviewScheme), QStringLiteral("file"),
                                      QStringLiteral("data"), QStringLiteral("blob"),
                                      QStringLiteral("about"), QStringLiteral("qrc")};
    return local.contains(scheme);
}

} // namespace

void RemoteBlocker::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!m_remoteAllowed && !isLocalScheme(info.requestUrl().scheme()))
        info.block(true);
}

} // namespace surimaru
