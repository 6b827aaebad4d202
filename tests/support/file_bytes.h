#pragma once

#include <QByteArray>
#include <QString>

namespace surimaru::testing {

// The bytes of a file, or "<unreadable>".
QByteArray readBytes(const QString &path);
// Writes a file whole; a test that cannot set up its fixture stops.
void writeBytes(const QString &path, const QByteArray &bytes);
// An empty file at path, standing where a folder would have to be made.
void writeBlockerFile(const QString &path);

} // namespace surimaru::testing
