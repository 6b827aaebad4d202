#pragma once

#include "workspace/document_window.h"

namespace surimaru::testing {

// Types text into the document's editor as key presses, Japanese included;
// "\n" presses Return.
void typeText(DocumentWindow *document, const QString &text);

// Focuses the editor, moves to the end with Ctrl+End and types text there
// as key clicks, as a user would.
void typeAtEnd(DocumentWindow *document, const QString &text);

} // namespace surimaru::testing
