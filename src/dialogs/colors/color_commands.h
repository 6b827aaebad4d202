#pragma once

namespace surimaru {

class CommandRegistry;
class Workspace;
struct ColorDialogState;

// The color submenu "色(&C)": TagColorGet asks the main window's color
// dialog (DLGColor, whose state the color buttons of many tag dialogs share)
// for a color and inserts it as "#RRGGBB"; TagColorRGB shows the RGB dialog
// Form35, made on first use and kept until the program ends; the fixed
// colors insert their texts.
void installColorCommands(Workspace &workspace, CommandRegistry &commands, ColorDialogState &colorDialog);

} // namespace surimaru
