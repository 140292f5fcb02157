#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

// The few calls into the operating system that the settings layer makes. This system's
// implementation is posix_file_system.cpp; everything built on them (the settings files, the
// text files, safe replacement, the directory walk) is portable code over these calls and
// std::filesystem.
namespace kvorn {

// No file the program reads may be larger: a variant's files are a few kilobytes, a settings
// file edited by hand a little more. A larger file (a sparse file of a terabyte, a device)
// is refused without reading it, and no read ever holds more than this in memory.
inline constexpr std::uintmax_t MaxReadFileSize = std::uintmax_t{256} << 20;  // 256 MB

enum class FileReadStatus {
    Read,      // the whole content is in `content`
    Missing,   // nothing exists under the name (or a directory of the path is missing)
    TooLarge,  // a regular file larger than MaxReadFileSize
    Failed,    // something exists but cannot be read: a directory, a pipe or a device, no
               // permission, an I/O error
};

// Reads a whole regular file. A named pipe never blocks the read.
FileReadStatus ReadFileBytes(const std::filesystem::path& fileName, std::string& content);

// True when the file's directory exists and may be written, and the file, if it exists, is
// not read-only.
bool CanReplace(const std::filesystem::path& fileName);

enum class TemporaryWrite { Done, NameTaken, Failed };
// Creates `temporary` (never an existing file: NameTaken then), writes `content` into it,
// flushes it to the disk and renames it over `target`. The temporary file takes the
// permissions of `target` when that exists. On failure nothing is left behind.
TemporaryWrite WriteThroughTemporary(const std::filesystem::path& temporary,
                                     const std::filesystem::path& target,
                                     const std::string& content);

// This process's id, and whether a process of that id runs on this machine.
std::uintmax_t CurrentProcessId();
bool ProcessIsRunning(std::uintmax_t processId);

// An advisory lock on a directory, held for the object's life: exclusive for a save, shared
// for a load, so that saves of one variant by several copies of the program follow each
// other and a load never sees half of a save. Only the program's own saves respect it. A
// directory that cannot be opened (it does not exist) is not locked; what is then done in
// it fails by itself.
class DirectoryLock {
  public:
    enum class Kind { Shared, Exclusive };
    DirectoryLock(const std::filesystem::path& dir, Kind kind);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

  private:
    std::intptr_t handle_ = -1;
};

// The running program's own file, with every link resolved; empty when the system cannot
// tell.
std::filesystem::path RunningExecutablePath();

}  // namespace kvorn
