#include "preview_scheme.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace surimaru {

namespace {

// The path an untitled document is shown at. It names no file: nothing
// relative to it is served.
const QString kUntitledPath = QStringLiteral("/untitled");

QUrl withoutFragment(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment | QUrl::RemoveQuery);
}

bool isStyleOrScript(const QMimeType &type)
{
    return type.inherits(QStringLiteral("text/css")) || type.inherits(QStringLiteral("text/javascript"))
           || type.inherits(QStringLiteral("application/javascript"));
}

// Whether a file says its own charset, which then wins over the page's: a
// byte order mark, or a style sheet's opening @charset rule.
bool declaresOwnCharset(QFile &file)
{
    const QByteArray start = file.peek(16);
    return start.startsWith("\xEF\xBB\xBF") || start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF")
           || start.startsWith("@charset \"");
}

} // namespace

void registerPreviewScheme()
{
    if (QWebEngineUrlScheme::schemeByName(kPreviewScheme).name() == kPreviewScheme)
        return;
    QWebEngineUrlScheme scheme(kPreviewScheme);
    // A path like file:'s, no host: relative references resolve as in a folder.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    // Local like file:, so that file: references in the page load too.
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl previewUrlOf(const QUrl &fileUrl)
{
    QUrl url;
    url.setScheme(QString::fromLatin1(kPreviewScheme));
    url.setPath(fileUrl.isLocalFile() ? fileUrl.toLocalFile() : kUntitledPath);
    return url;
}

QUrl fileUrlOf(const QUrl &previewUrl)
{
    if (previewUrl.scheme() != QLatin1String(kPreviewScheme))
        return previewUrl;
    QUrl file = QUrl::fromLocalFile(previewUrl.path());
    file.setQuery(previewUrl.query());
    file.setFragment(previewUrl.fragment());
    return file;
}

QByteArray inheritedCharset(const QString &encodingName)
{
    if (encodingName.startsWith(QLatin1String("UTF-")))
        return {};
    return encodingName.toLatin1();
}

void PreviewSchemeHandler::setDocument(const QUrl &previewUrl, const QString &text, const QByteArray &pageCharset)
{
    m_pageCharset = pageCharset;
    m_documentUrl = withoutFragment(previewUrl);
    m_documentHasFolder = previewUrl.path() != kUntitledPath;
    m_text = text.toUtf8();
}

void PreviewSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = withoutFragment(job->requestUrl());
    if (url == m_documentUrl) {
        // The text goes over as UTF-8 and says so: a charset declared in the
        // page (Shift_JIS, EUC-JP) is about the file's bytes, not these.
        auto *body = new QBuffer(job);
        body->setData(m_text);
        job->reply(QByteArrayLiteral("text/html;charset=utf-8"), body);
        return;
    }
    if (!m_documentHasFolder || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    serveFile(job, url.path());
}

void PreviewSchemeHandler::serveFile(QWebEngineUrlRequestJob *job, const QString &path)
{
    auto *file = new QFile(path, job);
    if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly)) {
        job->fail(QFileInfo::exists(path) ? QWebEngineUrlRequestJob::RequestDenied
                                          : QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    static const QMimeDatabase mimeTypes;
    const QMimeType type = mimeTypes.mimeTypeForFile(path);
    QByteArray contentType = type.name().toUtf8();
    if (!m_pageCharset.isEmpty() && isStyleOrScript(type) && !declaresOwnCharset(*file))
        contentType += "; charset=" + m_pageCharset;
    job->reply(contentType, file);
}

} // namespace surimaru
