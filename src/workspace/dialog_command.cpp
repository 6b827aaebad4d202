#include "workspace/dialog_command.h"

#include "workspace/command_registry.h"

#include <QDialog>
#include <QPointer>
#include <memory>

namespace surimaru {

void addDialogCommand(CommandRegistry &commands, CommandId id, Showing showing, DialogFactory make)
{
    if (showing == Showing::Modal) {
        commands.add(id, [make] {
            QDialog *dialog = make();
            dialog->exec();   // deletes the dialog when it closes
        });
        return;
    }
    // The one open dialog of this command; empty once it has been deleted.
    auto open = std::make_shared<QPointer<QDialog>>();
    commands.add(id, [make, open] {
        if (!*open)
            *open = make();
        QDialog *dialog = *open;
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
    });
}

} // namespace surimaru
