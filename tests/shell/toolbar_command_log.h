#pragma once

#include "shell/main_window.h"
#include "shell/menu_table.h"

#include <QAction>
#include <QStringList>

namespace surimaru::testing {

// Records the names of the menu items that run, in order. With
// Commands::Silenced the items' own commands are disconnected first, so that
// a dialog some command opens cannot stop the test: only the routing from a
// button to its menu item is then observed.
class CommandLog {
public:
    enum class Commands { Run, Silenced };

    CommandLog(MainWindow &window, Commands commands)
    {
        for (const MenuEntry &entry : menuTable()) {
            if (entry.kind != MenuEntry::Command)
                continue;
            const QString name = QString::fromLatin1(entry.name);
            QAction *item = window.command(name);
            if (commands == Commands::Silenced)
                item->disconnect(SIGNAL(triggered(bool)), nullptr, nullptr);
            QObject::connect(item, &QAction::triggered, &m_receiver, [this, name] { m_ran << name; });
        }
    }

    QStringList ran() const { return m_ran; }

private:
    QObject m_receiver;
    QStringList m_ran;
};

} // namespace surimaru::testing
