#include "request_filter.h"

#include "preview_scheme.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestInfo>

namespace surimaru {

namespace {

bool isDocumentScheme(const QUrl &url)
{
    return url.scheme() == QLatin1String(kPreviewScheme);
}

// Schemes whose content never comes from another machine. Everything else is
// taken as remote, so that a scheme nobody thought of is refused, not let through.
bool isLocalScheme(const QString &scheme)
{
    static const QStringList local = {QString::fromLatin1(kPreviewScheme), QStringLiteral("file"),
                                      QStringLiteral("data"), QStringLiteral("blob"),
                                      QStringLiteral("about"), QStringLiteral("qrc")};
    return local.contains(scheme);
}

// The path a local URL names, with links and ".." resolved where it exists,
// so that a link inside the folder cannot lead out of it unnoticed.
QString realPath(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool hasMimeType(const QString &path, const QString &type)
{
    static const QMimeDatabase mimeTypes;
    return mimeTypes.mimeTypeForFile(path, QMimeDatabase::MatchExtension).inherits(type);
}

// A style sheet or a script named by the page (as <link> and <script> do).
// In a page whose charset matters they stay on the document's scheme, which
// gives them that charset, but only when the file really is one: anything else
// under that name is not offered to the page as its own.
bool isStyleOrScriptFile(QWebEngineUrlRequestInfo::ResourceType type, const QString &path)
{
    using Info = QWebEngineUrlRequestInfo;
    if (type == Info::ResourceTypeStylesheet)
        return hasMimeType(path, QStringLiteral("text/css"));
    if (type == Info::ResourceTypeScript || type == Info::ResourceTypeWorker
        || type == Info::ResourceTypeSharedWorker)
        return hasMimeType(path, QStringLiteral("text/javascript"))
               || hasMimeType(path, QStringLiteral("application/javascript"));
    return false;
}

// What a browser opening the file shows without letting its scripts read it:
// pictures, style sheets, scripts, fonts, sound and video, frames.
bool isShownResource(QWebEngineUrlRequestInfo::ResourceType type)
{
    using Info = QWebEngineUrlRequestInfo;
    switch (type) {
    case Info::ResourceTypeSubFrame:
    case Info::ResourceTypeStylesheet:
    case Info::ResourceTypeScript:
    case Info::ResourceTypeImage:
    case Info::ResourceTypeFontResource:
    case Info::ResourceTypeObject:
    case Info::ResourceTypeMedia:
    case Info::ResourceTypeFavicon:
        return true;
    default:
        return false;
    }
}

} // namespace

void RequestFilter::setDocument(const QString &folder, bool servesPageCharset)
{
    m_documentFolder = folder.isEmpty() ? QString() : realPath(folder);
    m_servesPageCharset = servesPageCharset;
}

void RequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QString scheme = info.requestUrl().scheme();
    if (!isLocalScheme(scheme)) {
        if (!m_remoteAllowed)
            info.block(true);
        return;
    }
    if (isDocumentScheme(info.requestUrl()) || scheme == QLatin1String("file"))
        filterLocalRequest(info);
}

bool RequestFilter::isInsideDocumentFolder(const QString &path) const
{
    return !m_documentFolder.isEmpty()
           && realPath(path).startsWith(m_documentFolder + u'/');
}

// A file of the document's scheme has the page's own origin: its scripts
// could read it (in a frame, on a canvas, as rules of a style sheet). Outside
// the document's folder tree a file is therefore shown as a file: URL, which
// the page's scripts cannot read, and requests that exist only to read
// (fetch, XMLHttpRequest, prefetch) are refused.
void RequestFilter::filterLocalRequest(QWebEngineUrlRequestInfo &info) const
{
    const QUrl url = info.requestUrl();
    const auto type = info.resourceType();
    const QString path = url.path();
    // The page itself; where it may go is the page's own decision.
    if (type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame || isInsideDocumentFolder(path))
        return;
    if (isDocumentScheme(url) && m_servesPageCharset && isStyleOrScriptFile(type, path))
        return;
    // Fonts from file: would need cross-origin permission; a script cannot
    // read a font's bytes, so they stay where they are.
    if (type == QWebEngineUrlRequestInfo::ResourceTypeFontResource)
        return;
    if (!isShownResource(type)) {
        info.block(true);
        return;
    }
    if (isDocumentScheme(url))
        info.redirect(QUrl::fromLocalFile(path));
}

} // namespace surimaru
