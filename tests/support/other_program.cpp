/*
 * Imitates another program changing a file, using plain POSIX calls. It can rewrite the file in
 * place, rename a new file over it, rewrite it and then restore its old modification time, touch
 * it, or delete it. Every failed call stops the run with qFatal, so a test never goes on with a
 * fixture that did not happen.
 */
#include "other_program.h"

#include "file_bytes.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>

namespace surimaru::testing::otherProgram {

namespace {

timespec modificationTime(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        qFatal("cannot stat %s", qPrintable(path));
    return info.st_mtim;
}

void setModificationTime(const QString &path, const timespec &time)
{
    // The first entry is the access time, left as it is by UTIME_OMIT; the second entry sets the
    // modification time.
    const timespec times[2] = {{0, UTIME_OMIT}, time};
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        qFatal("cannot set the time of %s", qPrintable(path));
}

} // namespace

void writes(const QString &path, const QByteArray &bytes)
{
    writeBytes(path, bytes);
}

void replaces(const QString &path, const QByteArray &bytes)
{
    const QString temporary = path + QStringLiteral(".other-program-tmp");
    writeBytes(temporary, bytes);
    // rename() replaces the target in one step, so the path then names a different file from the
    // one it named before.
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        qFatal("cannot rename over %s", qPrintable(path));
}

void writesKeepingTheTime(const QString &path, const QByteArray &bytes)
{
    const timespec before = modificationTime(path);
    writeBytes(path, bytes);
    // Putting the old time back leaves only the bytes changed, so a check based on the time alone
    // cannot see the change.
    setModificationTime(path, before);
}

void touches(const QString &path)
{
    // UTIME_NOW makes the system set the current time; the bytes are not touched.
    setModificationTime(path, {0, UTIME_NOW});
}

void deletes(const QString &path)
{
    if (!QFile::remove(path))
        qFatal("cannot delete %s", qPrintable(path));
}

} // namespace surimaru::testing::otherProgram
