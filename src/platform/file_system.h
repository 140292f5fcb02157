#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// The few file calls into the operating system that the program makes, one implementation per
// system (file_system_posix.cpp, file_system_win.cpp); everything built on them (safe
// replacement, the settings files, the text files, the directory walk) is portable code over
// these calls and std::filesystem.
namespace kvorn {

// No file the program reads may be larger: a variant's files are a few kilobytes, a settings
// file edited by hand a little more. A larger file (a sparse file of a terabyte, a device)
// is refused without reading it, and no read ever holds more than this in memory.
inline constexpr std::uintmax_t MaxReadFileSize = std::uintmax_t{256} << 20;  // 256 MB

// Adds a piece just read to `content`; false, with `content` let go, once the content has
// passed MaxReadFileSize, so that a file that grows while it is read is held to the same
// ceiling. Both systems' ReadFileBytes read through it.
inline bool AppendWithinReadCeiling(std::string& content, const char* piece, std::size_t size) {
    content.append(piece, size);
    if (content.size() <= MaxReadFileSize) return true;
    content.clear();
    content.shrink_to_fit();
    return false;
}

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

// A file's new content, given piece by piece so that a long one need not be held whole a
// second time: it hands each piece in order to `write` and gives false as soon as a write
// fails.
using ContentWriter = std::function<bool(const std::function<bool(std::string_view)>& write)>;

enum class TemporaryWrite { Done, NameTaken, Failed };
// Creates `temporary` (never an existing file: NameTaken then), writes `content` into it and
// flushes it to the disk, so that once it is renamed into place no crash can leave it empty
// or short. The temporary file takes the permissions of `target` when that exists. On
// failure nothing is left behind.
TemporaryWrite WriteTemporary(const std::filesystem::path& temporary,
                              const std::filesystem::path& target, const ContentWriter& content);
// Puts a temporary file written by WriteTemporary in the place of `target`, in one step.
bool ReplaceWithTemporary(const std::filesystem::path& temporary,
                          const std::filesystem::path& target);
// Removes a temporary file that will not be used; a failure passes silently.
void RemoveTemporary(const std::filesystem::path& temporary);

// What lies under a name, the name itself not followed when it is a link.
enum class NodeKind { Missing, RegularFile, Directory, SymbolicLink, Other };
NodeKind KindOfNode(const std::filesystem::path& name);

// An advisory lock on a directory, held for the object's life, so that saves of one variant
// by several copies of the program follow each other and a load never sees half of a save.
// Only a user who may write the directory can hold it: on this system it is a lock on a
// file in the directory that must be opened for writing, and a user who cannot write there
// loads without it (he cannot save there either). Loads take it as saves do: both are
// short. A directory that cannot be opened (it does not exist) is not locked; what is then
// done in it fails by itself.
//
// In a folder where only a file's owner may remove or replace it (the sticky bit, as in
// /tmp) another user cannot replace the player's files, so his lock is never waited for:
// there the lock file is the user's own, writable by him alone, and another user's file
// under its name is no lock to take.
class DirectoryLock {
  public:
    enum class Kind { Shared, Exclusive };
    enum class Outcome {
        Held,       // the lock is held
        NotNeeded,  // there is nothing to lock: no such directory, or it is not ours to write
        // The directory could not be locked, and what is done in it goes ahead without the
        // lock: the lock's name holds something else than a lock file this program may use
        // (a link, a directory, a pipe, a file it may not write, another user's file in a
        // sticky folder), or the file system keeps no locks.
        Unlocked,
    };
    // Throws PlatformError "<dir> is being saved by another program" when the lock is still
    // held elsewhere after `wait`.
    DirectoryLock(const std::filesystem::path& dir, Kind kind, std::chrono::milliseconds wait);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    Outcome Result() const { return result_; }

    // The name of the lock file in every directory the program locks on this system (an
    // empty name where the system locks otherwise).
    static std::filesystem::path FileName();

  private:
    std::intptr_t handle_ = -1;
    std::filesystem::path file_;
    Outcome result_ = Outcome::NotNeeded;
};

}  // namespace kvorn
