#pragma once

#include <span>

namespace surimaru {

class CommandRegistry;
class Workspace;

// A Tag menu item that puts a fixed text into the active document.
struct FixedTag {
    enum Rule {
        Wrap,     // open + selection + close, or emptyText with no selection
        Insert,   // emptyText in place of the selection, whatever it is
    };
    const char *item;        // the menu item's object name
    Rule rule;
    const char *emptyText;   // the text written when nothing is selected
    const char *open;
    const char *close;
};

// The fixed tag commands in menu order. Line breaks are written "\r\n".
std::span<const FixedTag> fixedTags();

// Runs one fixed tag command on the active document.
void runFixedTag(const Workspace &workspace, const FixedTag &tag);

// Registers every fixed tag as a command that runs runFixedTag.
void installFixedTags(Workspace &workspace, CommandRegistry &commands);

} // namespace surimaru
