#pragma once

#include "storage/document_file.h"
#include "text/long_lines.h"

#include <QString>
#include <optional>

namespace surimaru {

class Workspace;

// A file read to be edited: read and decoded as readDocumentFile does, with
// the lines too long for the editor broken (see breakLongLines).
struct EditableRead {
    ReadOutcome outcome;
    LongLineBreaks longLines;
};

EditableRead readForEditing(const QString &path, std::optional<Encoding> encoding = std::nullopt);

// Tells the user that the file's long lines were broken to open it, and that
// saving over the file asks first.
void tellLongLinesBroken(Workspace &workspace, const QString &path, const LongLineBreaks &longLines);

// Asks before the text with those breaks replaces the file it was read from.
bool confirmSavingBrokenLongLines(Workspace &workspace, const QString &path);

} // namespace surimaru
