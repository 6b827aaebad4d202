#pragma once

#include <QString>

namespace surimaru {

class CommandRegistry;
class Workspace;

// What became of handing a file to the desktop's opener.
enum class PreviewOutcome {
    NotSaved,       // the document has no file yet
    FileMissing,    // the file no longer exists
    FolderMissing,  // its folder does not exist
    Opened,
    Refused,        // the desktop could not open it (no program for the type, no xdg-open, ...)
    NoDocument,
};

// Preview: hands the active document's file, as last saved, to the program
// the desktop registers for its type, and reports the outcome as the user
// sees it (a beep or a message; a message also when the desktop has no
// program for the file).
PreviewOutcome previewActiveDocument(Workspace &workspace);

// Registers the Preview command.
void installPreview(Workspace &workspace, CommandRegistry &commands);

} // namespace surimaru
