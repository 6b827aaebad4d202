#include "shell/command_wiring.h"

#include "shell/about_box.h"
#include "tags/toolbars.h"

namespace surimaru {

void installCommands(MainWindow &window)
{
    installAboutBox(window);
    installToolbars(window);
}

} // namespace surimaru
