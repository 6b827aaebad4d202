#include "shell/toolbars.h"

#include "shell/main_window.h"
#include "shell/toolbar_picture.h"
#include "workspace/command_registry.h"
#include "workspace/twips.h"
#include "shell/toolbar_tables.h"

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QToolBar>

namespace surimaru {

namespace {

constexpr int kToolbarHeightTwips = 360;
constexpr int kPictureSize = 16;
constexpr int kButtonSize = 22;

// Packs the buttons tightly so that each toolbar is one row of 360 twips and
// the longest one still fits the main window's width.
class CompactToolbarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_ToolBarItemMargin:
        case PM_ToolBarItemSpacing:
            return 0;
        case PM_ToolBarFrameWidth:
            return 1;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

QToolBar *buildToolbar(MainWindow &window, const ToolbarTable &table)
{
    auto *toolbar = new QToolBar(&window);
    toolbar->setObjectName(QLatin1String(table.name));
    toolbar->setWindowTitle(QLatin1String(table.name));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    // Only the View menu shows and hides the bars.
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar->toggleViewAction()->setVisible(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar->setIconSize(QSize(kPictureSize, kPictureSize));
    auto *style = new CompactToolbarStyle;
    style->setParent(toolbar);
    toolbar->setStyle(style);
    toolbar->setFixedHeight(twipsToPixels(kToolbarHeightTwips));

    // Buttons with the same picture index share one icon.
    QHash<int, QIcon> icons;
    for (const ToolbarEntry &entry : table.entries) {
        if (entry.isSeparator()) {
            toolbar->addSeparator();
            continue;
        }
        if (!icons.contains(entry.picture))
            icons.insert(entry.picture, toolbarPicture(picturePath(*table.pictures, entry.picture)));
        auto *button = new QAction(icons.value(entry.picture), QString::fromUtf8(entry.tooltip), toolbar);
        button->setObjectName(QLatin1String(entry.key));
        button->setToolTip(QString::fromUtf8(entry.tooltip));
        toolbar->addAction(button);
        toolbar->widgetForAction(button)->setFixedSize(kButtonSize, kButtonSize);
    }
    return toolbar;
}

} // namespace

// A button runs its command through the registry, not through the menu item:
// the item's state does not count (opening the Edit menu greys Cut, Copy and
// Delete while their buttons stay usable).
bool runToolbarKey(CommandRegistry &commands, const ToolbarTable &table, const QString &key)
{
    const ToolbarEntry *entry = findToolbarEntry(table, key);
    if (!entry)
        return false;
    return commands.run(CommandId(entry->command));
}

QStringList unregisteredToolbarCommands(const CommandRegistry &commands, std::span<const ToolbarTable> tables)
{
    QStringList missing;
    for (const ToolbarTable &table : tables)
        for (const ToolbarEntry &entry : table.entries)
            if (!entry.isSeparator() && !commands.contains(CommandId(entry.command)))
                missing << QStringLiteral("%1/%2: %3").arg(QLatin1String(table.name), QLatin1String(entry.key),
                                                          QLatin1String(entry.command));
    return missing;
}

void installToolbars(MainWindow &window)
{
    bool first = true;
    for (const ToolbarTable &table : toolbarTables()) {
        // Each toolbar starts a row of its own.
        if (!first)
            window.addToolBarBreak(Qt::TopToolBarArea);
        first = false;
        QToolBar *toolbar = buildToolbar(window, table);
        window.addToolBar(Qt::TopToolBarArea, toolbar);
        QObject::connect(toolbar, &QToolBar::actionTriggered, &window,
                         [&window, &table](QAction *button) {
                             runToolbarKey(window.commands(), table, button->objectName());
                         });
    }
}

} // namespace surimaru
