#include "preview_plugin_loader.h"

#include "preview/preview_pane.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace surimaru {

namespace {

// Set by the build (see the top CMakeLists.txt).
constexpr char kPluginFileName[] = SURIMARU_LIVE_PREVIEW_PLUGIN_FILE;
constexpr char kInstalledFolderFromProgram[] = SURIMARU_PLUGIN_FOLDER_FROM_PROGRAM;
constexpr char kBuildTreeFolder[] = SURIMARU_PLUGIN_BUILD_FOLDER;

QPluginLoader *&theLoader()
{
    static QPluginLoader *loader = nullptr;
    return loader;
}

} // namespace

QStringList previewPluginPaths()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString installed = QDir::cleanPath(programFolder.filePath(QString::fromUtf8(kInstalledFolderFromProgram)));
    return {QDir(installed).filePath(QString::fromUtf8(kPluginFileName)),
            QDir(QString::fromUtf8(kBuildTreeFolder)).filePath(QString::fromUtf8(kPluginFileName))};
}

PreviewPaneFactory *loadPreviewPlugin(QString *error)
{
    if (QPluginLoader *loader = theLoader())
        return qobject_cast<PreviewPaneFactory *>(loader->instance());
    const QStringList paths = previewPluginPaths();
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        auto *loader = new QPluginLoader(path, qApp);
        auto *factory = qobject_cast<PreviewPaneFactory *>(loader->instance());
        if (factory) {
            theLoader() = loader;
            return factory;
        }
        if (error)
            *error = loader->errorString();
        delete loader;
        return nullptr;
    }
    if (error)
        *error = QStringLiteral("%1 が見つかりません。").arg(paths.join(QStringLiteral("、")));
    return nullptr;
}

bool previewPluginLoaded()
{
    return theLoader() != nullptr;
}

void prepareLivePreview()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

} // namespace surimaru
