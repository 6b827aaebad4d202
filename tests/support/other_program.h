#pragma once

#include <QByteArray>
#include <QString>

namespace surimaru::testing {

// What another program does to a file behind the editor's back.
namespace otherProgram {

// Rewrites the file in place (same file, new bytes).
void writes(const QString &path, const QByteArray &bytes);
// Writes a new file beside it and renames that over it, as careful
// programs save.
void replaces(const QString &path, const QByteArray &bytes);
// Rewrites the file in place and sets its modification time back, as
// copying tools that keep times do.
void writesKeepingTheTime(const QString &path, const QByteArray &bytes);
// Sets the modification time to now (the bytes stay).
void touches(const QString &path);
void deletes(const QString &path);

} // namespace otherProgram
} // namespace surimaru::testing
