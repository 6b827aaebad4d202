/*
 * Helpers for test fixtures: a failed read returns a marker that will not equal the expected
 * bytes, and a failed write stops the whole run.
 */
#include "file_bytes.h"

#include <QFile>

namespace surimaru::testing {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write also counts as failure, so a fixture is never left half written.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void writeBlockerFile(const QString &path)
{
    writeBytes(path, QByteArray());
}

} // namespace surimaru::testing
