#include "shell/command_wiring.h"

#include "shell/about_box.h"
#include "tags/tag_commands.h"

namespace surimaru {

void installCommands(MainWindow &window)
{
    installAboutBox(window);
    installTagCommands(window);
}

} // namespace surimaru
