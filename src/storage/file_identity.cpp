/*
 * Decides whether two paths name one file, first by device and inode through stat, and by their
 * cleaned absolute paths only when neither path exists.
 */
#include "storage/file_identity.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace surimaru {

bool isSameFile(const QString &first, const QString &second)
{
    struct stat firstInfo;
    struct stat secondInfo;
    const bool firstExists = ::stat(QFile::encodeName(first).constData(), &firstInfo) == 0;
    const bool secondExists = ::stat(QFile::encodeName(second).constData(), &secondInfo) == 0;
    if (firstExists && secondExists)
        return firstInfo.st_dev == secondInfo.st_dev && firstInfo.st_ino == secondInfo.st_ino;
    // A path that exists and one that does not can never be the same file.
    if (firstExists != secondExists)
        return false;
    // Relative paths resolve against the current folder, so "a/../b" and "./b" compare equal;
    // symbolic links are not followed here.
    return QDir::cleanPath(QDir::current().absoluteFilePath(first))
        == QDir::cleanPath(QDir::current().absoluteFilePath(second));
}

} // namespace surimaru
