#include "shell/command_wiring.h"

#include "editing/edit_commands.h"
#include "files/preview.h"
#include "settings/user_tags.h"
#include "shell/about_box.h"

namespace surimaru {

void installCommands(MainWindow &window)
{
    installAboutBox(window);
    installEditCommands(window);
    installSettings(window);
    installPreview(window);
}

} // namespace surimaru
