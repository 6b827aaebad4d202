// The program as it starts, with the live preview wired to a key (Ctrl+Shift+F12)
// until a menu item carries it; files named on the command line open as
// documents. The X11 live preview cases drive this.
#include "preview/live_preview.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "workspace/system_dialogs.h"

#include <QAction>
#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("surimaru"));
    surimaru::setUpJapaneseEnvironment(app);
    surimaru::QtSystemDialogs dialogs;
    surimaru::MainWindowOptions options;
    options.startWithUntitled = QApplication::arguments().size() < 2;
    surimaru::MainWindow window(dialogs, options);
    surimaru::LivePreview preview(window, &window, window.mdiArea());
    QAction toggle;
    toggle.setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+F12")));
    toggle.setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(&toggle, &QAction::triggered, &preview, &surimaru::LivePreview::toggle);
    window.addAction(&toggle);
    window.show();
    window.openFiles(QApplication::arguments().mid(1));
    return app.exec();
}
