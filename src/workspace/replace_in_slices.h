#pragma once

#include <QString>

namespace surimaru {

class Workspace;

// replaceWholeText for a large text: the differing part is replaced a slice
// at a time with progress shown, the window alive between slices, and still
// as one edit (one Undo brings the old text back). It cannot be cancelled:
// a replacement stopped half-way would be no one's text. `before` is the
// active document's text as it is now: the caller has just read it, and a
// second copy of a large page costs a pause of its own.
bool replaceWholeTextShowingProgress(Workspace &workspace, const QString &before, const QString &text);

} // namespace surimaru
