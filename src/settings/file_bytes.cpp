#include "settings/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "settings/files.h"
#include "settings/native_path.h"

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

// The temporary file lies beside the real one (a rename is only atomic within one file
// system) and is named "<name>.<pid>-<n>.tmp", so that one left behind by a killed process
// is recognisable. Very long names are shortened to stay within the name length limit.
std::string TemporaryName(const std::string& fileName, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const std::string dir = DirectoryOf(fileName);
    std::string base = fileName.substr(dir.size());
    if (base.size() > 200) base.resize(200);
    return dir + base + "." + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1) + attempt) + ".tmp";
}

}  // namespace

std::string DirectoryOf(const std::string& fileName) {
    const std::size_t slash = fileName.rfind(PathSeparator);
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

bool CanReplace(const std::string& fileName) {
    const std::string dir = DirectoryOf(fileName);
    if (::access(dir.empty() ? "." : NativePath(dir).c_str(), W_OK | X_OK) != 0) return false;
    // A file the player has made read-only stays as it is, although a rename could replace it.
    return ::access(NativePath(fileName).c_str(), W_OK) == 0 || errno == ENOENT;
}

FileReadStatus ReadFileBytes(const std::string& fileName, std::string& content) {
    content.clear();
    // Not blocking on the open: a named pipe under the name would wait for a writer forever.
    FileDescriptor file(::open(NativePath(fileName).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        return errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing
                                                   : FileReadStatus::Failed;
    }
    // Only a regular file is read: a pipe or a device (a link to /dev/zero) has no end.
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileReadStatus::Failed;
    if (info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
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
    }
    return FileReadStatus::Read;
}

// A save must never destroy what was there before: the new content goes to a temporary
// file in the same directory, is flushed to the disk, and only then renamed over the old
// file. A crash, a kill or a full disk at any moment leaves either the old or the new file
// whole. (A process killed during the write may leave its temporary file behind; the real
// file is never affected.) The directory itself is not flushed after the rename: after a
// power cut the rename may be lost, which leaves the old version, still whole.
bool WriteFileAtomically(const std::string& fileName, const std::string& content) {
    struct stat old {};
    const std::string nativeName = NativePath(fileName);
    const bool replacing = ::stat(nativeName.c_str(), &old) == 0;
    if (replacing && (S_ISDIR(old.st_mode) || !CanReplace(fileName))) return false;

    std::string tempName;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempName = NativePath(TemporaryName(fileName, attempt));
        fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    FileDescriptor temp(fd);

    // The replaced file keeps its permissions; a new one gets the usual ones of the umask.
    bool ok = !replacing || ::fchmod(temp.Get(), old.st_mode & 07777) == 0;
    ok = ok && WriteAll(temp.Get(), content);
    ok = ok && ::fsync(temp.Get()) == 0;
    ok = temp.Close() && ok;
    ok = ok && ::rename(tempName.c_str(), nativeName.c_str()) == 0;
    if (!ok) ::unlink(tempName.c_str());
    return ok;
}

}  // namespace kvorn
