#include "workspace/pick_color.h"

#include "workspace/system_dialogs.h"

namespace surimaru {

std::optional<QColor> pickColor(SystemDialogs &dialogs, QWidget *parent, ColorDialogState &state)
{
    // An invalid initial color asks for no preset color.
    const QColor initial = state.startAtCurrent ? state.current : QColor();
    const std::optional<QColor> chosen = dialogs.color(parent, initial);
    if (!chosen)
        return std::nullopt;
    state.current = *chosen;
    state.startAtCurrent = true;
    return chosen;
}

} // namespace surimaru
