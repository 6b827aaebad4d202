#include "shell/command_state.h"

#include "shell/main_window.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace surimaru {

namespace {

enum class Control {
    ItemEnabled,        // a menu item: enabled / disabled
    MenuShown,          // a menu: shown / hidden
    MenuShownEnabled,   // a menu: shown and enabled / hidden
    ToolbarButton,      // one button of a toolbar ("Toolbar1/Save")
    WholeToolbar,       // a toolbar with every button
};

struct CommandStateRow {
    const char *element;
    Control control;
};

// The elements that follow the command state. Their value is "on" in the
// document-open state and "off" in the no-document state.
const CommandStateRow kCommandState[] = {
    {"FileSave", Control::ItemEnabled},
    {"FileSaveAs", Control::ItemEnabled},
    {"FilePageStyle", Control::ItemEnabled},
    {"FIlePrint", Control::ItemEnabled},
    {"FileClose", Control::ItemEnabled},
    {"Edit", Control::MenuShown},
    {"HTMLTag", Control::MenuShownEnabled},
    {"Tanbun", Control::MenuShown},
    {"Window", Control::MenuShown},
    {"Toolbar1/Save", Control::ToolbarButton},
    {"Toolbar1/Cut", Control::ToolbarButton},
    {"Toolbar1/Copy", Control::ToolbarButton},
    {"Toolbar1/Paste", Control::ToolbarButton},
    {"Toolbar1/Delete", Control::ToolbarButton},
    {"Toolbar1/Find", Control::ToolbarButton},
    {"Toolbar1/Undo", Control::ToolbarButton},
    {"Toolbar1/Time", Control::ToolbarButton},
    {"Toolbar2", Control::WholeToolbar},
    {"Toolbar3", Control::WholeToolbar},
};

QAction *toolbarButton(MainWindow &window, const QString &path)
{
    const QString toolbarName = path.section(u'/', 0, 0);
    const QString key = path.section(u'/', 1, 1);
    auto *toolbar = window.findChild<QToolBar *>(toolbarName);
    if (!toolbar)
        return nullptr;
    for (QAction *action : toolbar->actions())
        if (action->objectName() == key)
            return action;
    return nullptr;
}

void applyRow(MainWindow &window, const CommandStateRow &row, bool on)
{
    const QString name = QString::fromLatin1(row.element);
    switch (row.control) {
    case Control::ItemEnabled:
        if (QAction *action = window.command(name))
            action->setEnabled(on);
        break;
    case Control::MenuShown:
        if (QMenu *menu = window.menu(name))
            menu->menuAction()->setVisible(on);
        break;
    case Control::MenuShownEnabled:
        if (QMenu *menu = window.menu(name)) {
            menu->menuAction()->setVisible(on);
            menu->menuAction()->setEnabled(on);
        }
        break;
    case Control::ToolbarButton:
        if (QAction *button = toolbarButton(window, name))
            button->setEnabled(on);
        break;
    case Control::WholeToolbar:
        if (auto *toolbar = window.findChild<QToolBar *>(name))
            toolbar->setEnabled(on);
        break;
    }
}

} // namespace

void applyCommandState(MainWindow &window, bool open)
{
    for (const CommandStateRow &row : kCommandState)
        applyRow(window, row, open);
    if (!open)
        window.setModifiedPanel(QString());
}

} // namespace surimaru
