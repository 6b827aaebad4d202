#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace surimaru {

// One running Surimaru per user. The lock is held for as long as this object
// lives; the lock of an instance that crashed is taken over.
class SingleInstance {
public:
    explicit SingleInstance(const QString &lockPath = defaultLockPath());
    ~SingleInstance();

    // False when another instance holds the lock.
    bool acquired() const { return m_acquired; }

    static QString defaultLockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_acquired = false;
};

} // namespace surimaru
