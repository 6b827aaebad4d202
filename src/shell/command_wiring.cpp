/*
 * Connects the main window to every command family. installCommands has each family register its
 * commands in the window's registry in a fixed order. It hands shared pieces, such as the color
 * dialog state, the user tags and the open-file dialog, to the families that take them.
 * unknownCommandNames then checks the menu, toolbar and command-state tables against what was
 * registered, so a table name that nothing provides is reported.
 */
#include "shell/command_wiring.h"

#include "dialogs/blocks/block_dialogs.h"
#include "dialogs/colors/color_commands.h"
#include "dialogs/fonts/font_dialogs.h"
#include "dialogs/forms/form_dialogs.h"
#include "dialogs/frames/frame_dialogs.h"
#include "dialogs/links/link_dialogs.h"
#include "dialogs/lists/list_dialogs.h"
#include "dialogs/pages/page_dialogs.h"
#include "dialogs/tables/table_dialogs.h"
#include "checking/html_check_command.h"
#include "editing/edit_commands.h"
#include "files/preview.h"
#include "printing/print_commands.h"
#include "settings/user_tags.h"
#include "shell/about_box.h"
#include "shell/command_state.h"
#include "shell/editor_view_commands.h"
#include "shell/main_window.h"
#include "shell/menu_table.h"
#include "shell/toolbar_tables.h"
#include "shell/toolbars.h"
#include "tags/fixed_tags.h"
#include "workspace/command_registry.h"

namespace surimaru {

namespace {

// The tag menu's commands.
void installTagCommands(MainWindow &window, CommandRegistry &commands)
{
    // A single color dialog state is handed to every family that takes one, so they all work on
    // the same state.
    ColorDialogState &colorDialog = window.colorDialog();
    installColorCommands(window, commands, colorDialog);
    installFixedTags(window, commands);
    installTableDialogs(window, commands, colorDialog);
    installFontDialogs(window, commands, colorDialog);
    installBlockDialogs(window, commands, colorDialog);
    installFormDialogs(window, commands);
    installPageDialogs(window, commands, colorDialog);
    installFrameDialogs(window, commands);
    installLinkDialogs(window, commands, window.fileDialogs().open);
    installListDialogs(window, commands);
}

QStringList unregisteredMenuCommands(const CommandRegistry &commands)
{
    QStringList missing;
    // Only entries of kind Command name a command; other menu entries are not checked here.
    for (const MenuEntry &entry : menuTable())
        if (entry.kind == MenuEntry::Command && !commands.contains(CommandId(entry.name)))
            missing << QString::fromLatin1(entry.name);
    return missing;
}

} // namespace

void installCommands(MainWindow &window)
{
    CommandRegistry &commands = window.commands();
    // An empty settingsFile in the window's options selects the default settings file.
    const QString settingsFile = window.options().settingsFile.isEmpty() ? defaultSettingsFile()
                                                                         : window.options().settingsFile;
    // Settings are installed first because the UserTags they return is needed by the close hook
    // below and by EditorViewCommands.
    UserTags *userTags = installSettings(window, commands, window.snippets(), settingsFile);
    // First thing of every close, before any save prompt, even if the close
    // is then cancelled.
    QObject::connect(&window, &MainWindow::closeRequested, userTags, &UserTags::saveIniData);
    installAboutBox(commands, &window);
    installTagCommands(window, commands);
    installEditCommands(window, commands);
    installHtmlCheck(window, commands);
    new EditorViewCommands(window, *userTags);
    installPreview(window, commands);
    installPrintCommands(window, commands);
    // Toolbars are installed after every command family has registered.
    installToolbars(window);
}

QStringList unknownCommandNames(const MainWindow &window)
{
    // The three lists are joined one after another, so a name used in more than one table can
    // appear more than once.
    return unregisteredMenuCommands(window.commands())
        + unregisteredToolbarCommands(window.commands(), toolbarTables())
        + missingCommandStateElements(window, commandStateTable());
}

} // namespace surimaru
