#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtPlugin>
#include <functional>

class QWidget;

namespace surimaru {

// The web view of the live preview, as the program sees it. The web engine
// lives in a plug-in loaded on first use, so the program itself never links
// it; this header is all the two share, and holds nothing but pure virtual
// functions and Qt types.
class PreviewPane {
public:
    virtual ~PreviewPane() = default;

    // The widget to put in the panel (owned by the parent given at creation).
    virtual QWidget *widget() = 0;

    // Shows `text` as the page at `fileUrl` (file:///folder/name.html), so
    // that its relative links, images and style sheets resolve in that
    // folder; an empty `fileUrl` shows the text with no base. Showing the
    // same file again keeps the page's scroll position. `encodingName` is
    // the encoding of the document's file ("Shift_JIS"): its style sheets
    // and scripts that name no charset of their own are read in it.
    virtual void render(const QString &text, const QUrl &fileUrl, const QString &encodingName) = 0;
    // Called each time a render has finished loading (ok: the page loaded).
    virtual void setRenderedHandler(std::function<void(bool ok)> handler) = 0;

    // A link the user clicked, as a file: or http(s) URL, instead of the
    // panel navigating away. Nothing else is ever handed over: not what the
    // page's scripts open or navigate to on their own.
    virtual void setLinkHandler(std::function<void(const QUrl &)> handler) = 0;

    // Remote resources (http, https, ftp, web sockets ...) load only when
    // allowed; they are refused by default.
    virtual void setRemoteAllowed(bool allowed) = 0;
    virtual bool remoteAllowed() const = 0;

    // Runs a script in the page; `done` receives its result.
    virtual void runScript(const QString &script, std::function<void(const QVariant &)> done) = 0;
};

// What the plug-in's root object offers.
class PreviewPaneFactory {
public:
    virtual ~PreviewPaneFactory() = default;
    virtual PreviewPane *createPane(QWidget *parent) = 0;
};

} // namespace surimaru

#define SurimaruPreviewPaneFactory_iid "io.github.surimaru.PreviewPaneFactory/2"
Q_DECLARE_INTERFACE(surimaru::PreviewPaneFactory, SurimaruPreviewPaneFactory_iid)
