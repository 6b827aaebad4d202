#include "shell/application.h"

#include "shell/main_window.h"
#include "shell/recovery_offer.h"
#include "shell/single_instance.h"
#include "shell/system_dialogs.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

int runSurimaru(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("surimaru"));
    QApplication::setApplicationDisplayName(QString());
    setUpJapaneseEnvironment(app);
    QtSystemDialogs dialogs;

    SingleInstance instance;
    if (!instance.acquired()) {
        dialogs.message(nullptr, QMessageBox::Critical, QStringLiteral("Surimaru"), instance.refusal(),
                        QMessageBox::Ok);
        return 0;
    }

    MainWindow window(dialogs);
    window.show();
    offerLeftDocuments(window);
    return app.exec();
}

} // namespace surimaru
