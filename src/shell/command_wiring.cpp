#include "shell/command_wiring.h"

#include "shell/about_box.h"

namespace surimaru {

void installCommands(MainWindow &window)
{
    installAboutBox(window);
}

} // namespace surimaru
