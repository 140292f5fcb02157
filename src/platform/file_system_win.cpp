#include <windows.h>

#include <cwchar>

#include "encoding/platform_error.h"
#include "platform/file_system.h"

// The file calls into Windows: the wide file calls, so that paths go over as the
// UTF-16 names std::filesystem::path holds.
namespace kvorn {
namespace {

// Closes a handle on every way out.
class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (Valid()) ::CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Closes now and reports whether the close itself succeeded.
    bool Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

  private:
    HANDLE handle_;
};

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH || error == ERROR_DIRECTORY;
}

bool WriteAll(HANDLE file, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const DWORD chunk = left > (DWORD{1} << 30) ? (DWORD{1} << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr) || written == 0) return false;
        data += written;
        left -= written;
    }
    return true;
}

const wchar_t* OrCurrent(const std::filesystem::path& dir) {
    return dir.empty() ? L"." : dir.c_str();
}

}  // namespace

FileReadStatus ReadFileBytes(const std::filesystem::path& fileName, std::string& content) {
    content.clear();
    FileHandle file(::CreateFileW(fileName.c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) {
        return IsMissing(::GetLastError()) ? FileReadStatus::Missing : FileReadStatus::Failed;
    }
    // Only a file on a disk is read: a pipe or a device has no end.
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(file.Get(), &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return FileReadStatus::Failed;
    }
    const std::uintmax_t size =
        (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > MaxReadFileSize) return FileReadStatus::TooLarge;
    content.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) {
            content.clear();
            return FileReadStatus::Failed;
        }
        if (got == 0) break;
        if (!AppendWithinReadCeiling(content, buffer, got)) return FileReadStatus::TooLarge;
    }
    return FileReadStatus::Read;
}

// Windows has no write permission on a directory that a program could test cheaply; what
// the player controls is the read-only flag, of the file and of a file system mounted
// read-only. A directory that refuses files shows when the temporary file cannot be made.
bool CanReplace(const std::filesystem::path& fileName) {
    const DWORD dir = ::GetFileAttributesW(OrCurrent(fileName.parent_path()));
    if (dir == INVALID_FILE_ATTRIBUTES || !(dir & FILE_ATTRIBUTE_DIRECTORY)) return false;
    // A file the player has made read-only stays as it is, although a rename could replace it.
    const DWORD file = ::GetFileAttributesW(fileName.c_str());
    if (file == INVALID_FILE_ATTRIBUTES) return IsMissing(::GetLastError());
    return !(file & FILE_ATTRIBUTE_READONLY);
}

// The new content is flushed to the disk before it takes the old file's place.
TemporaryWrite WriteTemporary(const std::filesystem::path& temporary, const std::filesystem::path&,
                              const ContentWriter& content) {
    FileHandle temp(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!temp.Valid()) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS
                   ? TemporaryWrite::NameTaken
                   : TemporaryWrite::Failed;
    }
    bool ok = content([&temp](std::string_view piece) { return WriteAll(temp.Get(), piece); });
    ok = ok && ::FlushFileBuffers(temp.Get()) != 0;
    ok = temp.Close() && ok;
    if (!ok) ::DeleteFileW(temporary.c_str());
    return ok ? TemporaryWrite::Done : TemporaryWrite::Failed;
}

// ReplaceFileW keeps the replaced file's attributes and security; a file that did not exist
// is moved into place with MoveFileExW.
bool ReplaceWithTemporary(const std::filesystem::path& temporary,
                          const std::filesystem::path& target) {
    const bool replacing = ::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;
    return replacing
               ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
               : ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
}

void RemoveTemporary(const std::filesystem::path& temporary) { ::DeleteFileW(temporary.c_str()); }

// A reparse point (a symbolic link, a junction) counts as a link; a device or pipe name as
// something other than a file.
NodeKind KindOfNode(const std::filesystem::path& name) {
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return NodeKind::Missing;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return NodeKind::SymbolicLink;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return NodeKind::Directory;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return NodeKind::Other;
    return NodeKind::RegularFile;
}

// Windows locks ranges of files, not directories, and a lock file would add a fifth file to
// every variant directory. So the lock is a named mutex for the directory itself, named after
// its volume and file index (the same directory under any of its names, links included), in
// the machine-wide namespace so that every user's copies meet. The system lets go of a
// mutex whose owner ends, however it ends. A directory that is read-only (to this user or on
// a read-only volume) is loaded without the lock, and the wait for it is bounded, as on the
// other systems.
std::filesystem::path DirectoryLock::FileName() { return {}; }

DirectoryLock::DirectoryLock(const std::filesystem::path& dir, Kind,
                             std::chrono::milliseconds wait) {
    HANDLE handle = ::CreateFileW(OrCurrent(dir), FILE_READ_ATTRIBUTES, ShareAll, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    ::CloseHandle(handle);
    if (!known) return;
    // Who cannot write the directory cannot save there, and takes no lock.
    HANDLE writable = ::CreateFileW(OrCurrent(dir), FILE_ADD_FILE, ShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (writable == INVALID_HANDLE_VALUE) return;
    ::CloseHandle(writable);
    wchar_t name[96];
    ::swprintf(name, 96, L"Global\\kvorn-directory-%08lx-%08lx%08lx",
               static_cast<unsigned long>(info.dwVolumeSerialNumber),
               static_cast<unsigned long>(info.nFileIndexHigh),
               static_cast<unsigned long>(info.nFileIndexLow));
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name);
    // Where no mutex can be had, the program still works, unguarded as before.
    if (mutex == nullptr) return;
    const DWORD waited = ::WaitForSingleObject(mutex, static_cast<DWORD>(wait.count()));
    if (waited == WAIT_TIMEOUT) {
        ::CloseHandle(mutex);
        std::filesystem::path shown = dir.empty() ? std::filesystem::path(L".") : dir;
        if (shown.has_relative_path() && !shown.has_filename()) shown = shown.parent_path();
        throw PlatformError("", shown, " is being saved by another program");
    }
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        ::CloseHandle(mutex);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(mutex);
    result_ = Outcome::Held;
}

DirectoryLock::~DirectoryLock() {
    if (handle_ == -1) return;
    const HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
    ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
}

}  // namespace kvorn
