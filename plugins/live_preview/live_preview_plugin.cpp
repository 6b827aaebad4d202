// The web engine side of the live preview, built as a plug-in that the
// program loads when the panel is first opened.

#include "preview/preview_pane.h"
#include "preview_scheme.h"
#include "preview_view.h"

#include <QObject>

namespace surimaru {

class LivePreviewPlugin : public QObject, public PreviewPaneFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SurimaruPreviewPaneFactory_iid)
    Q_INTERFACES(surimaru::PreviewPaneFactory)
public:
    // The loader creates this object once, before any web view exists: the
    // time when the engine still accepts new URL schemes.
    LivePreviewPlugin() { registerPreviewScheme(); }

    PreviewPane *createPane(QWidget *parent) override { return new PreviewView(parent); }
};

} // namespace surimaru

#include "live_preview_plugin.moc"
