#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

namespace surimaru {

// The preview shows the document's text as it is now, not its file: the
// text is served under a URL scheme of its own. A data: URL (setHtml) would
// be simpler but stops at 2 MB; a temporary file would lose the document's
// folder as the base. Under this scheme the page's URL is the document's
// path, so relative links, images and style sheets resolve in its folder and
// are served from there.
inline constexpr char kPreviewScheme[] = "surimaru-live";

// Registers the scheme with the web engine; must run before the engine's
// first profile exists (the plug-in does it when it is loaded).
void registerPreviewScheme();

// The page URL of a document at `fileUrl` (file:///folder/name.html), or of
// an untitled document when `fileUrl` is empty.
QUrl previewUrlOf(const QUrl &fileUrl);
// The file: URL a preview URL stands for (query and fragment kept); other
// URLs are returned unchanged.
QUrl fileUrlOf(const QUrl &previewUrl);

// Serves the current text at the document's URL and, for a saved document,
// any other path from the disk (what the page may load is the request
// filter's decision). An untitled document has no folder: every other request
// fails. Style sheets and scripts that do not say their own charset get the
// page's, as a browser gives them the charset of the page that names them.
class PreviewSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // `pageCharset`: the charset of the document's file ("Shift_JIS"), or
    // empty when its files need none from the page (the text itself always
    // goes over as UTF-8).
    void setDocument(const QUrl &previewUrl, const QString &text, const QByteArray &pageCharset);
    void requestStarted(QWebEngineUrlRequestJob *job) override;

private:
    void serveFile(QWebEngineUrlRequestJob *job, const QString &path);

    QUrl m_documentUrl;
    bool m_documentHasFolder = false;
    QByteArray m_text;
    QByteArray m_pageCharset;
};

// The charset a document's style sheets and scripts inherit from it: the
// name of a legacy Japanese encoding, or empty for the Unicode ones (its
// files are then read as UTF-8, as the text is served).
QByteArray inheritedCharset(const QString &encodingName);

} // namespace surimaru
