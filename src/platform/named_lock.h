#pragma once

#include "platform/clock.h"

#include <QString>

#include <memory>

namespace keldra {

/// This user's own folder of the program, which outlives its processes: `$KELDRA_LOCK_DIR`, or else one below the
/// temporary folder that nobody else may write; where another user has taken its name, `.keldra` in the home folder.
/// The lock files are there.
QString privateFolder();

/// A lock that all of this user's processes share by its name. The system frees it when its holder ends, however it
/// ends. Within one process it is re-entrant: all objects of one name hold it together, each acquisition counts, and
/// an object gives back what it still holds when it is destroyed. For the window thread only.
///
/// The lock files are in $KELDRA_LOCK_DIR, else in a folder of the user's own below the temporary folder.
class NamedLock {
public:
    enum class Result { Acquired, TimedOut, Failed };
    /// Shared holders keep out only an exclusive one, which keeps out all others.
    enum class Sharing { Exclusive, Shared };

    /// Opens the lock without acquiring it. Keep the object: acquiring it is then a single system call.
    explicit NamedLock(const QString& name);
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;
    ~NamedLock();

    /// Sleeps while another process holds the lock, in real time and without running any handler.
    [[nodiscard]] Result acquire(Milliseconds limit, Sharing sharing = Sharing::Exclusive);
    /// Undoes one acquisition of this object; without one it does nothing.
    void release();
    /// Whether a process waits for the lock now: one that has to wait says so until it has the lock or gives up.
    bool othersWaiting() const;

    /// Holds the lock, if it could be acquired, while it lives.
    class Guard {
    public:
        Guard(NamedLock& lock, Milliseconds limit, Sharing sharing = Sharing::Exclusive)
            : lock_(lock), result_(lock.acquire(limit, sharing)) {}
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        ~Guard() {
            if (result_ == Result::Acquired)
                lock_.release();
        }

        Result result() const { return result_; }

    private:
        NamedLock& lock_;
        Result result_;
    };

private:
    class File;

    std::shared_ptr<File> file_;
    int acquisitions_ = 0;
};

/// Held by the first instance for as long as it runs.
inline const QString SingleInstanceLockName = "FORM_KELDRA_Q7_Plt_KPStart_CLASS";
/// `DbAccessMutex`, which serialises the record operations of all instances.
inline const QString DbAccessLockName = "ZJPV_Hsimr_MbdDgr_Nci";

} // namespace keldra
