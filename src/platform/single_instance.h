#pragma once
#include <string>
#include <vector>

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
    // `guardName` is the executable's file name (UTF-8 on Windows, the file system's bytes
    // elsewhere). `lockDir` ends with "/"; it must be a directory of this user that nobody
    // else may write to, and not a link, else the attempt fails (as it does for an empty
    // one); so must the lock file, which is never created through a link. On Windows the
    // lock is a named mutex and `lockDir` the namespace of its name.
    static InstanceLock TryAcquire(const std::string& guardName, const std::string& lockDir);

    InstanceLock(InstanceLock&& other) noexcept;
    InstanceLock& operator=(InstanceLock&& other) noexcept;
    ~InstanceLock();

    GuardStatus Status() const { return status_; }
    // Never lets go of the lock: the system does when the process ends.
    void KeepForLifeOfProcess();

  private:
    void Release();
    GuardStatus status_ = GuardStatus::Failed;
#ifdef _WIN32
    InstanceLock(GuardStatus status, void* mutex) : status_(status), mutex_(mutex) {}
    // The mutex's HANDLE (which <windows.h> declares as void*; this header leaves that file
    // out), null when none is held.
    void* mutex_ = nullptr;
#else
    InstanceLock(GuardStatus status, int fd, int dirFd) : status_(status), fd_(fd), dirFd_(dirFd) {}
    int fd_ = -1;     // the lock file
    int dirFd_ = -1;  // its directory
#endif
};

// The lock taken in several places at once.
struct InstanceLocks {
    GuardStatus Status = GuardStatus::Failed;
    std::vector<InstanceLock> Held;  // the locks taken, when Acquired
};

// Takes the lock of `guardName` in each of `lockDirs` that can hold one: AlreadyRunning as
// soon as another copy holds any of them (what was taken is let go again), Failed when not
// one could be taken, else Acquired with every lock taken.
InstanceLocks AcquireInstanceLocks(const std::string& guardName,
                                   const std::vector<std::string>& lockDirs);

// The directories of the locks, each with a trailing separator, derived from the user id and
// the password database only, so that copies started from the desktop, a shell, su or ssh,
// with whatever environment, find the same ones: the user's runtime directory's "kvorn/"
// (/run/user/<uid>/) when the system gives him one, and "<home>/.local/state/kvorn/" with
// the home of his password entry (HOME only for a user without one). A copy holds its lock in every one of them, so that a copy
// started before the runtime directory existed (or after it went) still meets the others.
// A place that is not the user's alone is left out; the directories are created for the user
// alone when missing. On Windows one: the session namespace of the mutexes.
std::vector<std::string> LockDirectories();

// The places LockDirectories gives, and the first directory on the way to a place that was
// there but left out as not safe (another user's, or one another user may write), without
// its trailing separator; empty when none was. A guard that finds no place names it.
struct LockPlaceSearch {
    std::vector<std::string> Places;
    std::string Unsafe;
};
LockPlaceSearch FindLockDirectories();

#ifndef _WIN32
// LockDirectories for the runtime directory `runtimeDir` and the home directory `home`
// (either empty when there is none). Every directory from the home down to the lock
// directory must be the user's or root's, and written by nobody else (its group only where
// that is the user's own private group); the lock directory itself the user's alone.
LockPlaceSearch FindLockDirectoriesOf(const std::string& runtimeDir, const std::string& home);
std::vector<std::string> LockDirectoriesOf(const std::string& runtimeDir, const std::string& home);

// The file name of the local socket through which a second start asks the running copy of
// `guardName` to come to the front, beside its lock: made from a hash of the name's bytes,
// so that names which are not UTF-8 get sockets of their own and a long name a short one
// (a socket's whole path may hold little more than a hundred bytes).
std::string RaiseSocketFileName(const std::string& guardName);
#endif

// The name of the lock file for an executable file name; a long file name is shortened, and
// a hash of the whole name added, so that the lock's name fits any file system.
std::string LockFileName(const std::string& guardName);

}  // namespace kvorn
