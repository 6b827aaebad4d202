#include "shell/command_wiring.h"

#include "editing/edit_commands.h"
#include "files/preview.h"
#include "printing/print_commands.h"
#include "settings/user_tags.h"
#include "shell/about_box.h"
#include "shell/tag_commands.h"
#include "shell/toolbars.h"

namespace surimaru {

void installCommands(MainWindow &window)
{
    installSettings(window);
    installAboutBox(window);
    installTagCommands(window);
    installEditCommands(window);
    installPreview(window);
    installPrintCommands(window);
    installToolbars(window);
}

} // namespace surimaru
