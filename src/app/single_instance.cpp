#include "single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kvorn {

namespace {

// Whether the lock directory is one that only this user can write to, so that nobody else
// can put a lock (or a link) in our way or take ours away.
bool IsPrivateDirectory(const struct stat& info) {
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

InstanceLock InstanceLock::TryAcquire(const std::string& guardName, const std::string& lockDir) {
    if (lockDir.empty() || guardName.empty()) return InstanceLock(GuardStatus::Failed, -1, -1);
    // The directory is checked through the handle the lock file is then opened in, so it
    // cannot be swapped between the check and the use. O_CLOEXEC: a browser started from
    // the About box must not inherit the lock and keep it after the program has ended.
    // Without its trailing "/", so that a link in its place is refused, not followed.
    std::string dir = lockDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0) return InstanceLock(GuardStatus::Failed, -1, -1);
    struct stat info {};
    if (fstat(dirFd, &info) != 0 || !IsPrivateDirectory(info)) {
        close(dirFd);
        return InstanceLock(GuardStatus::Failed, -1, -1);
    }
    // A shared lock on the directory keeps the cleaners of /tmp away from it while a copy
    // runs; it never stands in the way of another copy.
    flock(dirFd, LOCK_SH | LOCK_NB);
    const int fd = openat(dirFd, LockFileName(guardName).c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        close(dirFd);
        return InstanceLock(GuardStatus::Failed, -1, -1);
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return InstanceLock(GuardStatus::Acquired, fd, dirFd);
    const int error = errno;
    close(fd);
    close(dirFd);
    return InstanceLock(error == EWOULDBLOCK ? GuardStatus::AlreadyRunning : GuardStatus::Failed,
                        -1, -1);
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : status_(other.status_),
      fd_(std::exchange(other.fd_, -1)),
      dirFd_(std::exchange(other.dirFd_, -1)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        Release();
        status_ = other.status_;
        fd_ = std::exchange(other.fd_, -1);
        dirFd_ = std::exchange(other.dirFd_, -1);
    }
    return *this;
}

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
    if (fd_ >= 0) close(fd_);
    if (dirFd_ >= 0) close(dirFd_);
    fd_ = dirFd_ = -1;
}

void InstanceLock::KeepForLifeOfProcess() { fd_ = dirFd_ = -1; }

std::string LockDirectory() {
    // Derived from the user id alone: a copy started from the desktop and one started from
    // a shell with another environment find the same directory.
    const std::string dir = "/tmp/kvorn-" + std::to_string(geteuid()) + "/";
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return dir;
}

std::string LockFileName(const std::string& guardName) {
    return "kvorn-instance-" + guardName + ".lock";
}

}  // namespace kvorn
