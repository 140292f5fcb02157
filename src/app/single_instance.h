#pragma once
#include <string>

// The single-instance guard: at most one copy of the program runs per executable file name
// and user. The guard is an exclusive lock on a file named after the executable's file name
// in a directory of the user's own; the system lets go of it when the copy that holds it
// ends, however it ends, so a crashed copy never blocks the next start.
namespace kvorn {

enum class GuardStatus {
    Acquired,        // this copy may run
    AlreadyRunning,  // another copy with this file name holds the lock
    Failed,          // the lock could not be set up
};

// One attempt at the lock. Move-only; the lock is let go when the object is destroyed,
// unless it is kept for the life of the process.
class InstanceLock {
  public:
    // `guardName` is the executable's file name in UTF-8. `lockDir` ends with "/"; it must be
    // a directory of this user that nobody else may write to, else the attempt fails (as it
    // does for an empty one). On Windows the lock is a named mutex and `lockDir` the
    // namespace of its name.
    static InstanceLock TryAcquire(const std::string& guardName, const std::string& lockDir);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    ~InstanceLock();

    GuardStatus Status() const { return status_; }
    // Never lets go of the lock: the system does when the process ends.
    void KeepForLifeOfProcess();

  private:
    InstanceLock(GuardStatus status, int fd, int dirFd) : status_(status), fd_(fd), dirFd_(dirFd) {}
    void Release();
    GuardStatus status_;
    int fd_;     // the lock file; on Windows the mutex's handle (HandleToLong)
    int dirFd_;  // its directory; unused on Windows
};

// The directory of the locks, with a trailing "/": /tmp/kvorn-<uid>/, created with access
// for the user alone when missing, the same whatever the environment. Empty when it cannot
// be created; whether it can be trusted is checked when the lock is taken.
std::string LockDirectory();

// The name of the lock file for an executable file name.
std::string LockFileName(const std::string& guardName);

// The guard of the program main: the lock for the running executable's file name. Shows
// the refusal or the failure in a message box when `showMessages` is true; true when this
// copy may run, and then the lock is held until the process ends. Needs the application
// object (the executable's path and the message boxes come from it).
bool IsSingleInstance(bool showMessages);

}  // namespace kvorn
