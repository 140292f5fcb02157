#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "settings/file_system.h"

// The settings layer's calls into a POSIX system. Paths are handed over as their bytes.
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

bool WriteAll(int fd, const std::string& content) {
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
        content.append(buffer, static_cast<std::size_t>(got));
        // A file that grows while it is read is held to the same ceiling.
        if (content.size() > MaxReadFileSize) {
            content.clear();
            content.shrink_to_fit();
            return FileReadStatus::TooLarge;
        }
    }
    return FileReadStatus::Read;
}

bool CanReplace(const std::filesystem::path& fileName) {
    const std::filesystem::path dir = fileName.parent_path();
    if (::access(dir.empty() ? "." : dir.c_str(), W_OK | X_OK) != 0) return false;
    // A file the player has made read-only stays as it is, although a rename could replace it.
    return ::access(fileName.c_str(), W_OK) == 0 || errno == ENOENT;
}

TemporaryWrite WriteThroughTemporary(const std::filesystem::path& temporary,
                                     const std::filesystem::path& target,
                                     const std::string& content) {
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno == EEXIST ? TemporaryWrite::NameTaken : TemporaryWrite::Failed;
    FileDescriptor temp(fd);

    // The replaced file keeps its permissions; a new one gets the usual ones of the umask.
    bool ok = !replacing || ::fchmod(temp.Get(), old.st_mode & 07777) == 0;
    ok = ok && WriteAll(temp.Get(), content);
    ok = ok && ::fsync(temp.Get()) == 0;
    ok = temp.Close() && ok;
    ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok ? TemporaryWrite::Done : TemporaryWrite::Failed;
}

std::uintmax_t CurrentProcessId() { return static_cast<std::uintmax_t>(::getpid()); }

bool ProcessIsRunning(std::uintmax_t processId) {
    if (processId == 0 || processId > static_cast<std::uintmax_t>(INT_MAX)) return false;
    // A process of another user cannot be signalled, but it runs.
    return ::kill(static_cast<pid_t>(processId), 0) == 0 || errno == EPERM;
}

DirectoryLock::DirectoryLock(const std::filesystem::path& dir, Kind kind) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const int operation = kind == Kind::Exclusive ? LOCK_EX : LOCK_SH;
    int result = 0;
    do {
        result = ::flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    // A file system without locks still lets the program work, unguarded as before.
    if (result != 0) {
        ::close(fd);
        return;
    }
    handle_ = fd;
}

DirectoryLock::~DirectoryLock() {
    // Closing the descriptor releases the lock.
    if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

std::filesystem::path RunningExecutablePath() {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : path;
}

}  // namespace kvorn
