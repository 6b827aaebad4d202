/*
 * Keeps each command id's action and runs it on request. A document action is handed the
 * workspace's active document, and each run that finishes is announced through ran.
 */
#include "workspace/command_registry.h"

#include "workspace/workspace.h"

namespace surimaru {

CommandRegistry::CommandRegistry(Workspace &workspace, QObject *parent)
    : QObject(parent)
    , m_workspace(workspace)
{
    setObjectName(QStringLiteral("CommandRegistry"));
}

void CommandRegistry::add(CommandId id, Action run)
{
    // The assertion only holds in debug builds; in a release build a duplicate id overwrites the
    // earlier entry in the hash.
    Q_ASSERT_X(id.isValid() && !m_commands.contains(id), "CommandRegistry::add", id.name());
    m_commands.insert(id, Entry{std::move(run), {}});
}

void CommandRegistry::addForDocument(CommandId id, DocumentAction run)
{
    Q_ASSERT_X(id.isValid() && !m_commands.contains(id), "CommandRegistry::addForDocument", id.name());
    m_commands.insert(id, Entry{{}, std::move(run)});
}

bool CommandRegistry::run(CommandId id)
{
    const auto found = m_commands.constFind(id);
    if (found == m_commands.constEnd())
        return false;
    // A copy: the command may replace itself or others while it runs.
    const Entry entry = *found;
    if (entry.runOnDocument) {
        DocumentWindow *document = m_workspace.activeDocument();
        // With no document open, a document command still counts as known, so run returns true,
        // but ran is not emitted.
        if (!document)
            return true;
        entry.runOnDocument(*document);
    } else {
        entry.run();
    }
    emit ran(id);
    return true;
}

void CommandRegistry::replace(CommandId id, Action run)
{
    const auto found = m_commands.find(id);
    // The new entry is a plain action, so a document command that is replaced no longer waits for
    // a document or receives one.
    if (found != m_commands.end())
        *found = Entry{std::move(run), {}};
}

} // namespace surimaru
