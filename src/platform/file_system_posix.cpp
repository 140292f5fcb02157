#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "encoding/platform_error.h"
#include "platform/file_system.h"

// The file calls into a POSIX system. Paths are handed over as their bytes.
namespace kvorn {
namespace {

// Closes a descriptor on every way out.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now and reports whether the close itself succeeded (NFS and the like report
    // late write errors here).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

FileReadStatus ReadFileBytes(const std::filesystem::path& fileName, std::string& content) {
    content.clear();
    // Not blocking on the open: a named pipe under the name would wait for a writer forever.
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        return errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
                                                   : FileReadStatus::Failed;
    }
    // Only a regular file is read: a pipe or a device (a link to /dev/zero) has no end.
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileReadStatus::Failed;
    if (static_cast<std::uintmax_t>(info.st_size) > MaxReadFileSize) {
        return FileReadStatus::TooLarge;
    }
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            content.clear();
            return FileReadStatus::Failed;  // EISDIR for a directory, EIO, ...
        }
        if (!AppendWithinReadCeiling(content, buffer, static_cast<std::size_t>(got)))
            return FileReadStatus::TooLarge;
    }
    return FileReadStatus::Read;
}

bool CanReplace(const std::filesystem::path& fileName) {
    const std::filesystem::path dir = fileName.parent_path();
    if (::access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) != 0) return false;
    // A file the player has made read-only stays as it is, although a rename could replace it.
    return ::access(fileName.c_str(), W_OK) == 0 || errno == ENOENT;
}

TemporaryWrite WriteTemporary(const std::filesystem::path& temporary,
                              const std::filesystem::path& target, const ContentWriter& content) {
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? TemporaryWrite::NameTaken : TemporaryWrite::Failed;
    FileDescriptor temp(fd);

    // The replaced file keeps its permissions; a new one gets the usual ones of the umask.
    bool ok = !replacing || ::fchmod(temp.Get(), old.st_mode & 07777) == 0;
    ok = ok && content([&temp](std::string_view piece) { return WriteAll(temp.Get(), piece); });
    ok = ok && ::fsync(temp.Get()) == 0;
    ok = temp.Close() && ok;
    if (!ok) ::unlink(temporary.c_str());
    return ok ? TemporaryWrite::Done : TemporaryWrite::Failed;
}

bool ReplaceWithTemporary(const std::filesystem::path& temporary,
                          const std::filesystem::path& target) {
    return ::rename(temporary.c_str(), target.c_str()) == 0;
}

void RemoveTemporary(const std::filesystem::path& temporary) { ::unlink(temporary.c_str()); }

NodeKind KindOfNode(const std::filesystem::path& name) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0) return NodeKind::Missing;
    if (S_ISREG(info.st_mode)) return NodeKind::RegularFile;
    if (S_ISDIR(info.st_mode)) return NodeKind::Directory;
    if (S_ISLNK(info.st_mode)) return NodeKind::SymbolicLink;
    return NodeKind::Other;
}

namespace {

// Lock records on an open file of their own (not of the process), so that two locks taken in
// one process, by two threads, exclude each other as those of two processes do, and closing
// one never lets go of the other.
#ifdef F_OFD_SETLK
constexpr int SetLockCommand = F_OFD_SETLK;
#else
constexpr int SetLockCommand = F_SETLK;
#endif

enum class LockAttempt { Held, Busy, Unsupported };

// A write lock needs the file opened for writing: so only who may write it can hold it.
LockAttempt TryWriteLock(int fd) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, SetLockCommand, &lock) == 0) return LockAttempt::Held;
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EACCES ? LockAttempt::Busy : LockAttempt::Unsupported;
    }
}

// A folder where only a file's owner may remove or rename it (the sticky bit).
bool OnlyOwnersReplace(mode_t dirMode) { return (dirMode & S_ISVTX) != 0; }

// Opens the lock file for writing, creating it readable and writable by exactly the users
// who may write the directory, so that no one else can even take a read lock on it that
// would hold up a save; in a sticky folder, by the user alone, and there only his own file
// is his lock. -1 when it cannot be had: the directory is not ours to write, the name holds
// a link, something else than a file, or a file that is not ours to use; -1 with `vanished`
// set when a holder removed it between two steps here, and it is to be tried again.
int OpenLockFile(const std::filesystem::path& file, mode_t dirMode, bool& vanished) {
    vanished = false;
    const bool ownersOnly = OnlyOwnersReplace(dirMode);
    const mode_t mode = ownersOnly ? mode_t{0600} : (dirMode & 0222) | ((dirMode & 0222) << 1);
    const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    // Nothing but a plain file is opened: a device under the name would be touched by it.
    const NodeKind kind = KindOfNode(file);
    if (kind != NodeKind::Missing && kind != NodeKind::RegularFile) return -1;
    int fd = ::open(file.c_str(), flags | O_CREAT | O_EXCL, mode);
    if (fd >= 0) {
        ::fchmod(fd, mode);  // not narrowed by the umask
        return fd;
    }
    if (errno != EEXIST) return -1;
    fd = ::open(file.c_str(), flags);
    if (fd < 0) {
        vanished = errno == ENOENT;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        (ownersOnly && info.st_uid != ::geteuid())) {
        ::close(fd);
        return -1;
    }
    // A file of ours left open to others (by an older copy) is closed to them.
    if (ownersOnly && (info.st_mode & 077) != 0) ::fchmod(fd, mode);
    return fd;
}

// Whether the open lock file is still the one under its name: a holder removes it when it
// lets go, and a lock on a removed file guards nothing.
bool StillInPlace(int fd, const std::filesystem::path& file) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(file.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

std::string DirectoryText(const std::filesystem::path& dir) {
    std::string text = dir.native();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

std::filesystem::path DirectoryLock::FileName() { return ".Kvorn_1.lock"; }

DirectoryLock::DirectoryLock(const std::filesystem::path& dir, Kind,
                             std::chrono::milliseconds wait) {
    const std::filesystem::path base = dir.empty() ? "." : dir;
    struct stat info {};
    if (::stat(base.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return;
    // Who cannot write the directory cannot save there, and takes no lock that could hold
    // up those who can.
    if (::access(base.c_str(), W_OK | X_OK) != 0) return;
    const std::filesystem::path file = base / FileName();

    const auto deadline = std::chrono::steady_clock::now() + wait;
    std::chrono::milliseconds pause{1};
    for (;;) {
        bool vanished = false;
        const int fd = OpenLockFile(file, info.st_mode, vanished);
        // A file system without locks, or a name in the way, still lets the program work,
        // unguarded, and the caller tells the player so.
        if (fd < 0 && !vanished) {
            result_ = Outcome::Unlocked;
            return;
        }
        if (fd >= 0) {
            const LockAttempt attempt = TryWriteLock(fd);
            if (attempt == LockAttempt::Held && StillInPlace(fd, file)) {
                handle_ = fd;
                file_ = file;
                result_ = Outcome::Held;
                return;
            }
            ::close(fd);
            if (attempt == LockAttempt::Unsupported) {
                result_ = Outcome::Unlocked;
                return;
            }
            // A lock won on a file its holder had just removed is no lock: tried again at once.
            vanished = attempt == LockAttempt::Held;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw PlatformError("", std::filesystem::path(DirectoryText(base)),
                                " is being saved by another program");
        }
        if (vanished) continue;
        // There is no waiting for a lock with a time limit: the lock is tried again at
        // growing intervals, at most a hundredth of a second apart, so that a load between
        // two saves that follow each other closely still finds the lock free.
        ::usleep(static_cast<useconds_t>(pause.count() * 1000));
        pause = std::min(pause * 2, std::chrono::milliseconds{10});
    }
}

DirectoryLock::~DirectoryLock() {
    if (handle_ < 0) return;
    // Removed while still held, so that the directory keeps no file of the lock; whoever
    // opened it meanwhile sees that it is gone and takes the next one.
    ::unlink(file_.c_str());
    ::close(static_cast<int>(handle_));
}

}  // namespace kvorn
