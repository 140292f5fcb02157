#include "platform/single_instance.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace kvorn {

namespace {

// Whether the lock directory is one that only this user can write to, so that nobody else
// can put a lock (or a link) in our way or take ours away.
bool IsPrivateDirectory(const struct stat& info) {
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Whether `gid` is the user's own private group: his primary group, of his name, with no
// other member (as systems make one for each user, with the umask 002 that comes with it).
bool IsUsersPrivateGroup(gid_t gid) {
    const passwd* user = getpwuid(geteuid());
    if (!user || !user->pw_name || user->pw_gid != gid) return false;
    const std::string name = user->pw_name;
    const group* entry = getgrgid(gid);
    if (!entry || !entry->gr_name || name != entry->gr_name) return false;
    for (char** member = entry->gr_mem; member && *member; ++member) {
        if (name != *member) return false;
    }
    return true;
}

// A directory on the way to a lock directory, from the home down: the user's or root's,
// and written by nobody else. Anyone who may write one of them could swap what lies below
// it (~/.local/state for a directory of his own). Its group may write it only where that is
// the user's own private group.
bool IsUsersDirectory(const struct stat& info) {
    if (!S_ISDIR(info.st_mode) || (info.st_uid != geteuid() && info.st_uid != 0)) return false;
    if ((info.st_mode & S_IWOTH) != 0) return false;
    return (info.st_mode & S_IWGRP) == 0 || IsUsersPrivateGroup(info.st_gid);
}

// Closes a descriptor on every way out, unless it is given away.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Opens the directory `name` below `parent` (or the path `name`, for AT_FDCWD), first
// creating it for the user alone when `create` and it is missing. -1 unless `accept` holds
// for it; then `path`, its whole name, is noted in `unsafe` (when that is still empty) if
// it is there at all. `noFollow`: a link in its place is refused, not followed.
int OpenDirectory(int parent, const char* name, bool create, bool noFollow,
                  bool (*accept)(const struct stat&), const std::string& path,
                  std::string& unsafe) {
    if (create && mkdirat(parent, name, 0700) != 0 && errno != EEXIST) return -1;
    Descriptor fd(
        openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (noFollow ? O_NOFOLLOW : 0)));
    struct stat info {};
    if (fd.Get() >= 0 && fstat(fd.Get(), &info) == 0 && accept(info)) return fd.Release();
    struct stat there {};
    if (unsafe.empty() && fstatat(parent, name, &there, noFollow ? AT_SYMLINK_NOFOLLOW : 0) == 0) {
        unsafe = path;
    }
    return -1;
}

// "<runtimeDir>/kvorn/" when the runtime directory is the user's alone (as the system makes
// it); the lock directory is made in it when missing.
std::string RuntimePlace(const std::string& runtimeDir, std::string& unsafe) {
    if (runtimeDir.empty()) return {};
    const Descriptor runtime(OpenDirectory(AT_FDCWD, runtimeDir.c_str(), false, true,
                                           IsPrivateDirectory, runtimeDir, unsafe));
    if (runtime.Get() < 0) return {};
    const Descriptor locks(OpenDirectory(runtime.Get(), "kvorn", true, true, IsPrivateDirectory,
                                         runtimeDir + "/kvorn", unsafe));
    return locks.Get() < 0 ? std::string() : runtimeDir + "/kvorn/";
}

// "<home>/.local/state/kvorn/", made when missing, when the way to it is the user's. The
// home directory and the two above the lock directory may be links (a home under another
// mount, a ~/.local kept elsewhere): only the user or the system can have put them there.
// A relative home names no place (it would be found in whatever the working directory is).
std::string HomePlace(const std::string& home, std::string& unsafe) {
    if (home.empty() || home.front() != '/') return {};
    std::string path = home;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    int dir = OpenDirectory(AT_FDCWD, path.c_str(), false, false, IsUsersDirectory, path, unsafe);
    for (const char* step : {".local", "state"}) {
        if (dir < 0) return {};
        path += std::string("/") + step;
        const int next = OpenDirectory(dir, step, true, false, IsUsersDirectory, path, unsafe);
        close(dir);
        dir = next;
    }
    if (dir < 0) return {};
    const Descriptor parent(dir);
    const Descriptor locks(OpenDirectory(parent.Get(), "kvorn", true, true, IsPrivateDirectory,
                                         path + "/kvorn", unsafe));
    return locks.Get() < 0 ? std::string() : path + "/kvorn/";
}

// FNV-1a: short, stable from build to build and system to system.
std::uint64_t NameHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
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
    std::string unsafe;
    const int dirFd =
        OpenDirectory(AT_FDCWD, dir.c_str(), false, true, IsPrivateDirectory, dir, unsafe);
    if (dirFd < 0) return InstanceLock(GuardStatus::Failed, -1, -1);
    // A shared lock on the directory keeps cleaners of old files away from it while a copy
    // runs; it never stands in the way of another copy.
    flock(dirFd, LOCK_SH | LOCK_NB);
    // O_NOFOLLOW: a link in the lock file's place is refused, and nothing is created where
    // it leads. Only a regular file of this user is a lock.
    const int fd = openat(dirFd, LockFileName(guardName).c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        if (fd >= 0) close(fd);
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

LockPlaceSearch FindLockDirectoriesOf(const std::string& runtimeDir, const std::string& home) {
    LockPlaceSearch search;
    for (std::string place :
         {RuntimePlace(runtimeDir, search.Unsafe), HomePlace(home, search.Unsafe)}) {
        if (!place.empty()) search.Places.push_back(std::move(place));
    }
    return search;
}

std::vector<std::string> LockDirectoriesOf(const std::string& runtimeDir, const std::string& home) {
    return FindLockDirectoriesOf(runtimeDir, home).Places;
}

LockPlaceSearch FindLockDirectories() {
    // Neither XDG_RUNTIME_DIR nor HOME: anyone who starts the program (su, sudo, a desktop
    // file) chooses those, and a copy must find the others whatever they were.
    const uid_t uid = geteuid();
    std::string home;
    if (const passwd* entry = getpwuid(uid); entry && entry->pw_dir) {
        home = entry->pw_dir;
    } else if (const char* given = std::getenv("HOME")) {
        // A user the password database does not know (a container run under any user id)
        // has no home but the one he is given.
        home = given;
    }
    return FindLockDirectoriesOf("/run/user/" + std::to_string(uid), home);
}

std::vector<std::string> LockDirectories() { return FindLockDirectories().Places; }

std::string RaiseSocketFileName(const std::string& guardName) {
    char name[40];
    std::snprintf(name, sizeof name, "kvorn-raise-%016llx",
                  static_cast<unsigned long long>(NameHash(guardName)));
    return name;
}

std::string LockFileName(const std::string& guardName) {
    // Well below the 255 bytes of a file name, as an encrypted home allows only about 140.
    constexpr std::size_t MaxLength = 120;
    const std::string prefix = "kvorn-instance-";
    const std::string suffix = ".lock";
    if (prefix.size() + guardName.size() + suffix.size() <= MaxLength) {
        return prefix + guardName + suffix;
    }
    char hash[20];
    std::snprintf(hash, sizeof hash, "-%016llx",
                  static_cast<unsigned long long>(NameHash(guardName)));
    std::size_t keep = MaxLength - prefix.size() - suffix.size() - 17;
    // Not in the middle of a character of UTF-8.
    while (keep > 0 && (static_cast<unsigned char>(guardName[keep]) & 0xC0) == 0x80) --keep;
    return prefix + guardName.substr(0, keep) + hash + suffix;
}

}  // namespace kvorn
