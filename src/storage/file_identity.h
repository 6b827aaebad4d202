#pragma once

#include <QString>

namespace surimaru {

// Whether two names lead to the same file: the same device and inode when
// both exist (another spelling of the path, a symbolic or a hard link), else
// the same absolute path once "." and ".." are resolved.
bool isSameFile(const QString &first, const QString &second);

} // namespace surimaru
