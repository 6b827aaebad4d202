#include "dialogs/colors/color_commands.h"

#include "dialogs/colors/rgb_color_dialog.h"
#include "shell/main_window.h"
#include "workspace/system_dialogs.h"
#include "text/html_colors.h"
#include "workspace/insertion.h"

#include <QAction>

namespace surimaru {

namespace {

struct FixedColor {
    const char *item;
    const char *text;
};

// Lowercase, unlike the texts made from a chosen color.
constexpr FixedColor kFixedColors[] = {
    {"TagBlack", "#000000"},
    {"TagWhite", "#ffffff"},
    {"TagBlue", "#0000ff"},
    {"TagRed", "#ff0000"},
    {"TagSkyblue", "#00ffff"},
    {"TagIndigo", "#004080"},
    {"TagPink", "#ff0080"},
    {"TagPurple", "#8000ff"},
};

} // namespace

ColorCommands::ColorCommands(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{
    setObjectName(QStringLiteral("ColorCommands"));
}

void ColorCommands::insertPickedColor()
{
    const std::optional<QColor> chosen = pickColor(m_window.dialogs(), m_window.dialogOwner(), m_colorDialog);
    if (chosen)
        insertAtCaret(m_window, colorToHtml(*chosen));
}

void ColorCommands::showRgbDialog()
{
    if (!m_rgbDialog)
        m_rgbDialog = new RgbColorDialog(m_window);
    m_rgbDialog->show();
    m_rgbDialog->raise();
    m_rgbDialog->activateWindow();
}

ColorDialogState &mainColorDialog(MainWindow &window)
{
    auto *commands = window.findChild<ColorCommands *>(QStringLiteral("ColorCommands"), Qt::FindDirectChildrenOnly);
    Q_ASSERT(commands);
    return commands->colorDialog();
}

void installColorCommands(MainWindow &window)
{
    auto *commands = new ColorCommands(window);
    QObject::connect(window.command(QStringLiteral("TagColorGet")), &QAction::triggered, commands,
                     &ColorCommands::insertPickedColor);
    QObject::connect(window.command(QStringLiteral("TagColorRGB")), &QAction::triggered, commands,
                     &ColorCommands::showRgbDialog);
    for (const FixedColor &color : kFixedColors) {
        const QString text = QString::fromLatin1(color.text);
        QObject::connect(window.command(QString::fromLatin1(color.item)), &QAction::triggered, commands,
                         [&window, text] { insertAtCaret(window, text); });
    }
}

} // namespace surimaru
