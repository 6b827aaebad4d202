/*
 * Registers the color submenu's commands on a command registry. One command asks the shared color
 * dialog for a color and inserts its HTML text at the caret. One opens the RGB mixer as a modeless
 * dialog. Each fixed color gets a command that inserts its set text. The lambdas hold references
 * to the workspace and the dialog state, so both must outlive the registered commands.
 */
#include "dialogs/colors/color_commands.h"

#include "dialogs/colors/rgb_color_dialog.h"
#include "workspace/command_registry.h"
#include "workspace/dialog_command.h"
#include "text/html_colors.h"
#include "workspace/insertion.h"
#include "workspace/pick_color.h"
#include "workspace/system_dialogs.h"
#include "workspace/workspace.h"

namespace surimaru {

namespace {

struct FixedColor {
    CommandId item;
    const char *text;
};

// Lowercase, unlike the texts made from a chosen color.
constexpr FixedColor kFixedColors[] = {
    {CommandId("TagBlack"), "#000000"},
    {CommandId("TagWhite"), "#ffffff"},
    {CommandId("TagBlue"), "#0000ff"},
    {CommandId("TagRed"), "#ff0000"},
    {CommandId("TagSkyblue"), "#00ffff"},
    {CommandId("TagIndigo"), "#004080"},
    {CommandId("TagPink"), "#ff0080"},
    {CommandId("TagPurple"), "#8000ff"},
};

void insertPickedColor(Workspace &workspace, ColorDialogState &colorDialog)
{
    // An empty optional means no color was chosen, and then nothing is inserted.
    const std::optional<QColor> chosen = pickColor(workspace.dialogs(), workspace.dialogOwner(), colorDialog);
    if (chosen)
        insertAtCaret(workspace, colorToHtml(*chosen));
}

} // namespace

void installColorCommands(Workspace &workspace, CommandRegistry &commands, ColorDialogState &colorDialog)
{
    commands.add(ids::TagColorGet, [&workspace, &colorDialog] { insertPickedColor(workspace, colorDialog); });
    addDialogCommand(commands, ids::TagColorRGB, Showing::Modeless,
                     [&workspace] { return new RgbColorDialog(workspace); });
    for (const FixedColor &color : kFixedColors) {
        // The text is converted once at install time, and each lambda captures its own copy by
        // value.
        const QString text = QString::fromLatin1(color.text);
        commands.add(color.item, [&workspace, text] { insertAtCaret(workspace, text); });
    }
}

} // namespace surimaru
