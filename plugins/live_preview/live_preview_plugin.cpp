// The web engine side of the live preview, built as a plug-in that the
// program loads when the panel is first opened.

#include "preview/preview_pane.h"
#include "preview_scheme.h"
#include "preview_view.h"

#include <QGuiApplication>
#include <QObject>
#include <QOpenGLContext>

// Qt's own setter of the context that all OpenGL contexts share, exported by
// Qt GUI (QGuiApplication calls it when Qt::AA_ShareOpenGLContexts is set).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace surimaru {

namespace {

// The web engine draws through a context shared with Qt's (Qt 6.4 crashes on
// X11 without one). Qt makes it at start-up when Qt::AA_ShareOpenGLContexts is
// set, but that costs every run an OpenGL context, panel or not (59 MB and
// about 0.1 s at start-up, measured on Xvfb with Mesa); it is made here
// instead, when the panel is first opened and before the engine starts.
void provideSharedOpenGLContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    // As QGuiApplication does: the context is set even when it cannot be
    // created (no OpenGL, as on the offscreen platform); the engine then
    // draws in software, but it needs the object.
    auto *context = new QOpenGLContext(qGuiApp);
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

class LivePreviewPlugin : public QObject, public PreviewPaneFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SurimaruPreviewPaneFactory_iid)
    Q_INTERFACES(surimaru::PreviewPaneFactory)
public:
    // The loader creates this object once, before any web view exists: the
    // time when the engine still accepts new URL schemes.
    LivePreviewPlugin()
    {
        registerPreviewScheme();
        provideSharedOpenGLContext();
    }

    PreviewPane *createPane(QWidget *parent) override { return new PreviewView(parent); }
};

} // namespace surimaru

#include "live_preview_plugin.moc"
