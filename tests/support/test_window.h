#pragma once

#include "scripted_dialogs.h"
#include "workspace/document_window.h"
#include "shell/main_window.h"

#include <QTemporaryDir>
#include <memory>

namespace surimaru::testing {

// A main window with scripted dialogs and its own settings file in a
// temporary folder, shown (offscreen) as the program shows it.
struct TestWindow {
    TestWindow();
    ~TestWindow();

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;

    MainWindow &operator*() { return *window; }
    MainWindow *operator->() { return window.get(); }

    // Runs a menu command by its item name (as the menu or a toolbar would).
    void run(const QString &commandName);
    // Opens the file through ファイル > 開く with a scripted answer; returns
    // the active document afterwards.
    DocumentWindow *open(const QString &filePath);
    DocumentWindow *active() const { return window->activeDocument(); }
    QString path(const QString &name) const { return folder.filePath(name); }
};

// Makes the main window the active window with the active document's editor
// focused, as when the user types in it: shortcuts then reach the menu items.
void focusEditor(TestWindow &w);

} // namespace surimaru::testing
