#pragma once

#include <QString>
#include <QStringList>

namespace surimaru {

class PreviewPaneFactory;

// Where the live preview's plug-in is looked for, first found wins: the
// installed place beside the program (<prefix>/lib/.../surimaru), then the
// build tree the program was built in.
QStringList previewPluginPaths();

// Why the web engine cannot be started in this process (run as root with
// its sandbox on), in Japanese; empty when it can.
QString webEngineRefusal();

// Loads the plug-in on the first call and keeps it loaded; later calls return
// the same factory. On failure returns nullptr and says why in `error`.
PreviewPaneFactory *loadPreviewPlugin(QString *error);

// True once the plug-in (and with it the web engine) is loaded.
bool previewPluginLoaded();

} // namespace surimaru
