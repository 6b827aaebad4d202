#pragma once

#include "workspace/command_id.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <functional>

namespace surimaru {

class DocumentWindow;
class Workspace;

// Every command of the program by its id: the menu items, the toolbar
// buttons and the tag popup all run commands here, and each family of
// commands registers its own while the main window is being built (as
// action ids are registered with one action manager in the large Qt
// applications).
//
// A command that works on the document is registered with addForDocument:
// the registry makes the one check for an open document and hands the
// active one over, so that no command repeats it.
class CommandRegistry : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    using DocumentAction = std::function<void(DocumentWindow &document)>;

    explicit CommandRegistry(Workspace &workspace, QObject *parent = nullptr);

    // A command that runs whether or not a document is open. Each id is
    // registered once.
    void add(CommandId id, Action run);
    // A command on the active document; with no document open it does nothing.
    void addForDocument(CommandId id, DocumentAction run);

    bool contains(CommandId id) const { return m_commands.contains(id); }
    QList<CommandId> ids() const { return m_commands.keys(); }

    // Runs the command; false when no command has this id.
    bool run(CommandId id);

    // Puts another action under an id already registered, as a command whose
    // work depends on the context would; an unknown id stays unknown.
    void replace(CommandId id, Action run);

signals:
    // A command ran (after it returned); not emitted for a document command
    // skipped for want of a document.
    void ran(surimaru::CommandId id);

private:
    struct Entry {
        Action run;
        DocumentAction runOnDocument;
    };

    Workspace &m_workspace;
    QHash<CommandId, Entry> m_commands;
};

} // namespace surimaru
