/*
 * Connects every Tag menu command group to one main window by calling each group's install
 * function, once and in the listed order, with no result checked.
 */
#include "shell/tag_commands.h"

#include "dialogs/blocks/block_dialogs.h"
#include "dialogs/colors/color_commands.h"
#include "dialogs/fonts/font_dialogs.h"
#include "dialogs/forms/form_dialogs.h"
#include "dialogs/frames/frame_dialogs.h"
#include "dialogs/links/link_dialogs.h"
#include "dialogs/lists/list_dialogs.h"
#include "dialogs/pages/page_dialogs.h"
#include "dialogs/tables/table_dialogs.h"
#include "tags/fixed_tags.h"

namespace surimaru {

void installTagCommands(MainWindow &window)
{
    installColorCommands(window);
    installFixedTags(window);
    installTableDialogs(window);
    installFontDialogs(window);
    installBlockDialogs(window);
    installFormDialogs(window);
    installPageDialogs(window);
    installFrameDialogs(window);
    installLinkDialogs(window);
    installListDialogs(window);
}

} // namespace surimaru
