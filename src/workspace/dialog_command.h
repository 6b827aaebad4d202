#pragma once

#include "workspace/command_id.h"

#include <functional>

class QDialog;

namespace surimaru {

class CommandRegistry;

// How a dialog's command shows it. A modal dialog blocks the main window
// until it closes; a modeless one exists at most once, and running its
// command again brings the open dialog forward with its entries as they are.
enum class Showing { Modal, Modeless };

// Makes the dialog, owned by the main window. A modal one is deleted when it
// closes; a modeless one lives until it deletes itself or the program ends.
using DialogFactory = std::function<QDialog *()>;

// Registers the command that shows the dialog.
void addDialogCommand(CommandRegistry &commands, CommandId id, Showing showing, DialogFactory make);

} // namespace surimaru
