/*
 * Registers each group of Tag menu commands on the main window by calling that group's installer
 * in turn.
 */
#include "tags/tag_commands.h"

#include "dialogs/colors/color_commands.h"
#include "dialogs/links/link_dialogs.h"
#include "dialogs/lists/list_dialogs.h"
#include "dialogs/tables/table_dialogs.h"
#include "tags/fixed_tags.h"

namespace surimaru {

void installTagCommands(MainWindow &window)
{
    installColorCommands(window);
    installFixedTags(window);
    installTableDialogs(window);
    installLinkDialogs(window);
    installListDialogs(window);
}

} // namespace surimaru
