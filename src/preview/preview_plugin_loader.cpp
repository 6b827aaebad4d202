#include "preview_plugin_loader.h"

#include "preview/preview_pane.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <unistd.h>

namespace surimaru {

namespace {

// Set by the build (see the top CMakeLists.txt).
constexpr char kPluginFileName[] = SURIMARU_LIVE_PREVIEW_PLUGIN_FILE;
constexpr char kInstalledFolderFromProgram[] = SURIMARU_PLUGIN_FOLDER_FROM_PROGRAM;
constexpr char kBuildTreeFolder[] = SURIMARU_PLUGIN_BUILD_FOLDER;

// Qt WebEngine, loaded after the application started, warns that it wanted
// Qt::AA_ShareOpenGLContexts set before. The program leaves it off on purpose:
// set at start it creates an OpenGL context in every run, panel or not, which
// cost 59 MB and about 0.1 s at start-up (Xvfb, Mesa). Without it the engine
// composites in software, which a preview of a hand-written page can afford.
// The warning would only puzzle the user, so it is dropped while loading.
QtMessageHandler g_previousHandler = nullptr;

void dropSharedContextWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("AA_ShareOpenGLContexts")))
        return;
    // Qt hands back its default handler when none was installed.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

QObject *loadQuietly(QPluginLoader &loader)
{
    g_previousHandler = qInstallMessageHandler(dropSharedContextWarning);
    QObject *instance = loader.instance();
    qInstallMessageHandler(g_previousHandler);
    return instance;
}

// As the web engine reads them: the variable set at all, or --no-sandbox
// among the engine's own flags.
bool userTurnedSandboxOff()
{
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return true;
    const QString flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    return flags.split(u' ', Qt::SkipEmptyParts).contains(QLatin1String("--no-sandbox"));
}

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

QString webEngineRefusal()
{
    // The web engine keeps each page in a sandbox that does not work for the
    // system administrator; started as root without it being switched off,
    // it ends the whole program. It is switched off only on the user's word.
    if (geteuid() == 0 && !userTurnedSandboxOff())
        return QStringLiteral("システム管理者（root）として実行しているため、Web エンジンを安全な状態"
                              "（サンドボックス）で起動できません。\n"
                              "サンドボックスなしで使うときは、環境変数 QTWEBENGINE_DISABLE_SANDBOX=1 を"
                              "設定してから起動し直してください。");
    return {};
}

PreviewPaneFactory *loadPreviewPlugin(QString *error)
{
    if (QPluginLoader *loader = theLoader())
        return qobject_cast<PreviewPaneFactory *>(loader->instance());
    if (const QString refusal = webEngineRefusal(); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        return nullptr;
    }
    const QStringList paths = previewPluginPaths();
    for (const QString &path : paths) {
        if (!QFileInfo::exists(path))
            continue;
        auto *loader = new QPluginLoader(path, qApp);
        auto *factory = qobject_cast<PreviewPaneFactory *>(loadQuietly(*loader));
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

} // namespace surimaru
