#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace surimaru {

// One running Surimaru per user. The lock is held for as long as this object
// lives; the lock of an instance that crashed is taken over, and so is a
// lock file that names no process (empty or damaged) once it is clear that
// no instance is still writing it.
class SingleInstance {
public:
    enum class Outcome {
        Acquired,
        AnotherInstanceRuns,
        LockUnusable,      // something that is no lock file stands in the way
        NoPrivateFolder,   // the lock's folder could be another user's
    };

    // The user's lock, in a folder that only the user can reach (so no other
    // user can hold it, nor listen for files beside it): $XDG_RUNTIME_DIR
    // when it is such a folder, otherwise <temporary folder>/surimaru-UID,
    // made with mode 0700. When that one is not the user's own with mode
    // 0700 (another user made it first, say), nothing there is used.
    SingleInstance();
    explicit SingleInstance(const QString &lockPath);
    ~SingleInstance();

    // False when the program must not start.
    bool acquired() const { return m_outcome == Outcome::Acquired; }
    Outcome outcome() const { return m_outcome; }
    // Why the program cannot start, in Japanese: "すでにSurimaruは起動されて
    // います。" when another instance runs, otherwise what is in the way and
    // what the user can remove. Empty when acquired.
    QString refusal() const;
    // Where the lock is; empty when there is no private folder for it.
    QString lockPath() const { return m_path; }

private:
    void lock(const QString &path);
    Outcome lockOrSayWhy();
    Outcome takeOverUnreadableLock();
    Outcome unusable(const QString &reason);

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    Outcome m_outcome = Outcome::LockUnusable;
    QString m_unusableReason;
};

} // namespace surimaru
