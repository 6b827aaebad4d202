/*
 * Builds a main window for tests and drives it. The constructor puts the settings file, the
 * recovery folder and the recent-files list inside the object's own temporary folder, then shows
 * the window and waits until it is exposed. open and run trigger menu commands, and open uses a
 * scripted answer for the file dialog.
 */
#include "test_window.h"

#include <QAction>
#include <QApplication>
#include <QTest>

namespace surimaru::testing {

TestWindow::TestWindow()
{
    MainWindowOptions options;
    options.settingsFile = folder.filePath(QStringLiteral("Data.ini"));
    options.recoveryFolder = folder.filePath(QStringLiteral("recovery"));
    options.recentFiles = folder.filePath(QStringLiteral("state/recent-files"));
    // dialogs is declared before window, so it exists before the window uses it and is destroyed
    // after the window.
    window = std::make_unique<MainWindow>(dialogs, options);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("main window not exposed");
}

TestWindow::~TestWindow()
{
    // Close without prompts: the tests have checked what they wanted.
    for (DocumentWindow *document : window->documents())
        document->closeWithoutAsking();
}

DocumentWindow *TestWindow::open(const QString &filePath)
{
    dialogs.openAnswers << filePath;
    // FileOpen uses up the answer queued just above.
    run(QStringLiteral("FileOpen"));
    return active();
}

void TestWindow::run(const QString &commandName)
{
    QAction *action = window->command(commandName);
    // A command name that does not exist stops the run rather than letting the test pass without
    // doing anything.
    if (!action)
        qFatal("no command %s", qPrintable(commandName));
    action->trigger();
}

void focusEditor(TestWindow &w)
{
    QApplication::setActiveWindow(w.window.get());
    w.active()->textControl()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    // QTRY_VERIFY keeps checking until focus arrives or the wait times out; a failure returns from
    // focusEditor only.
    QTRY_VERIFY(w.active()->textControl()->hasFocus());
}

} // namespace surimaru::testing
