#pragma once

#include "shell/main_window.h"
#include "workspace/command_registry.h"

#include <QStringList>

namespace surimaru::testing {

// Records the names of the commands that run, in order. With
// Commands::Silenced every command is first replaced by one that does
// nothing, so that a dialog some command opens cannot stop the test: only
// the routing from a button to its command is then observed.
class CommandLog {
public:
    enum class Commands { Run, Silenced };

    CommandLog(MainWindow &window, Commands commands)
    {
        CommandRegistry &registry = window.commands();
        if (commands == Commands::Silenced)
            for (const CommandId id : registry.ids())
                registry.replace(id, [] {});
        QObject::connect(&registry, &CommandRegistry::ran, &m_receiver,
                         [this](CommandId id) { m_ran << id.toString(); });
    }

    QStringList ran() const { return m_ran; }

private:
    QObject m_receiver;
    QStringList m_ran;
};

} // namespace surimaru::testing
