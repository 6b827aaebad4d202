#include "shell/command_wiring.h"

#include "files/print_commands.h"
#include "shell/about_box.h"

namespace surimaru {

void installCommands(MainWindow &window)
{
    installAboutBox(window);
    installPrintCommands(window);
}

} // namespace surimaru
