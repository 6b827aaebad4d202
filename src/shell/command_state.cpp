/*
 * Switches menus, menu items, toolbar buttons and whole toolbars between a document-open and a
 * no-document state, using one fixed table of named elements. applyCommandState walks the table,
 * looks up each element in the main window according to its kind, and turns it on or off; elements
 * that cannot be found are passed over. missingCommandStateElements runs the same lookups without
 * changing anything, so names that do not match the window can be reported.
 */
#include "shell/command_state.h"

#include "shell/main_window.h"
#include "workspace/command_registry.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace surimaru {

namespace {

using Control = CommandStateControl;

// Names must match object names, registered command ids or toolbar names exactly. A row that
// matches nothing has no effect when applied and shows up only in missingCommandStateElements.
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

QAction *toolbarButton(const MainWindow &window, const QString &path)
{
    // "Toolbar1/Save" splits into the toolbar "Toolbar1" and the action key "Save". Only
    // ToolbarButton rows pass paths of this form.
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

// A menu item only counts when it runs a registered command.
QAction *commandItem(const MainWindow &window, const char *name)
{
    const CommandId id(name);
    // The registry is checked before the menu is asked, so an item whose command was never
    // registered counts as absent.
    return window.commands().contains(id) ? window.menuItem(id) : nullptr;
}

bool exists(const MainWindow &window, const CommandStateRow &row)
{
    const QString name = QString::fromLatin1(row.element);
    switch (row.control) {
    case Control::ItemEnabled:
        // Each lookup's pointer converts to bool: a non-null result means the element exists.
        return commandItem(window, row.element);
    case Control::MenuShown:
    case Control::MenuShownEnabled:
        return window.menu(name);
    case Control::ToolbarButton:
        return toolbarButton(window, name);
    case Control::WholeToolbar:
        return window.findChild<QToolBar *>(name);
    }
    return false;
}

void applyRow(MainWindow &window, const CommandStateRow &row, bool on)
{
    const QString name = QString::fromLatin1(row.element);
    switch (row.control) {
    case Control::ItemEnabled:
        if (QAction *action = commandItem(window, row.element))
            action->setEnabled(on);
        break;
    case Control::MenuShown:
        if (QMenu *menu = window.menu(name))
            menu->menuAction()->setVisible(on);
        break;
    case Control::MenuShownEnabled:
        if (QMenu *menu = window.menu(name)) {
            menu->menuAction()->setVisible(on);
            // Unlike a MenuShown row, this row also disables the menu's action, not just hides it.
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

std::span<const CommandStateRow> commandStateTable()
{
    return kCommandState;
}

void applyCommandState(MainWindow &window, bool open)
{
    for (const CommandStateRow &row : kCommandState)
        applyRow(window, row, open);
    // Leaving the open state also empties the modified panel; entering it leaves the panel
    // unchanged.
    if (!open)
        window.setModifiedPanel(QString());
}

QStringList missingCommandStateElements(const MainWindow &window, std::span<const CommandStateRow> rows)
{
    QStringList missing;
    for (const CommandStateRow &row : rows)
        if (!exists(window, row))
            missing << QString::fromLatin1(row.element);
    return missing;
}

} // namespace surimaru
