#include "shell/application.h"

#include "shell/command_line.h"
#include "shell/instance_channel.h"
#include "shell/main_window.h"
#include "shell/recovery_offer.h"
#include "shell/single_instance.h"
#include "workspace/system_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

namespace surimaru {

void setUpJapaneseEnvironment(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    // The Windows fonts the program names, mapped to installed fonts of the
    // same kind (Noto CJK or IPA from Debian's packages).
    QFont::insertSubstitutions(QStringLiteral("ＭＳ ゴシック"),
                               {QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("IPAGothic"),
                                QStringLiteral("VL Gothic"), QStringLiteral("Monospace")});
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                               {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"),
                                QStringLiteral("VL PGothic"), QStringLiteral("Sans Serif")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Sans Serif")});
}

namespace {

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// Prints text to standard output or, for errors, standard error.
void print(const QString &text, FILE *stream)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

int runSurimaru(int argc, char **argv)
{
    const bool japanese = userLocaleIsJapanese();
    // --help and --version need no display: read before Qt starts.
    const CommandLine early = parseCommandLine(argumentsOf(argc, argv), QDir::currentPath(), japanese);
    if (early.action == CommandLine::Action::ShowHelp || early.action == CommandLine::Action::ShowVersion) {
        print(early.text, stdout);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("surimaru"));
    QApplication::setApplicationDisplayName(QString());
    // Read again without the options Qt has taken (-platform, -display ...).
    const CommandLine line = parseCommandLine(QApplication::arguments(), QDir::currentPath(), japanese);
    if (line.action == CommandLine::Action::Refuse) {
        print(line.text, stderr);
        return 2;
    }
    setUpJapaneseEnvironment(app);
    QtSystemDialogs dialogs;

    SingleInstance instance;
    // Beside the lock, so in the same private folder: only the user's own
    // instance can listen there, and only the user can connect to it.
    const QString channelName = instanceChannelName(instance.lockPath());
    if (!instance.acquired()) {
        if (instance.outcome() == SingleInstance::Outcome::AnotherInstanceRuns && !line.files.isEmpty()
            && handFilesOver(channelName, {QDir::currentPath(), line.files}))
            return 0;
        dialogs.message(nullptr, QMessageBox::Critical, QStringLiteral("Surimaru"), instance.refusal(),
                        QMessageBox::Ok);
        // No folder of the user's own: nothing was started or handed over.
        return instance.outcome() == SingleInstance::Outcome::NoPrivateFolder ? 1 : 0;
    }

    MainWindowOptions options;
    options.startWithUntitled = line.files.isEmpty();
    MainWindow window(dialogs, options);
    // Without the channel the program still runs; a second start then says
    // that one is running, as it does without files.
    InstanceChannel channel;
    if (!channel.listen(channelName))
        qWarning("surimaru: cannot listen at %s: %s", qPrintable(channelName), qPrintable(channel.errorString()));
    QObject::connect(&channel, &InstanceChannel::filesHandedOver, &window, [&window](const QStringList &files) {
        window.bringToFront();
        window.openFiles(files);
    });
    window.show();
    offerLeftDocuments(window);
    window.openFiles(line.files);
    return app.exec();
}

} // namespace surimaru
