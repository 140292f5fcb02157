#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

// Files replaced as one set: every file is first written in full to a temporary file beside
// it and flushed to the disk; only when all of them are written do they take their places,
// one quick rename after the other. A failure before that (a full disk, a name that cannot
// be written) leaves every old file as it was. A crash during the renames leaves each file
// whole, the old or the new version.
namespace kvorn {

class FileSet {
  public:
    FileSet() = default;
    // Temporary files not put in place are removed.
    ~FileSet();
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;

    // Writes the new content of `fileName` to its temporary file; false when that cannot be
    // done, and nothing is then left behind. A name that is a symbolic link is written
    // through only when the link leads, in the end, to a regular file in the file's own
    // directory or below it: anything else (a device, a pipe, a file elsewhere, nothing)
    // fails, so that a variant directory received from someone else cannot make a save
    // write outside it. A name that holds something other than a regular file fails too.
    bool Add(const std::filesystem::path& fileName, const std::string& content);
    // The same with the content given piece by piece (ContentWriter, platform/file_system.h).
    bool Add(const std::filesystem::path& fileName, const ContentWriter& content);

    // Whether Add would be allowed to replace the file, without writing anything: for a
    // file whose content would not change.
    static bool CouldAdd(const std::filesystem::path& fileName);

    // Puts every written file in its place, in the order they were added. The name of the
    // first that could not be replaced, if any; those before it are replaced, those after
    // it stay as they were.
    std::optional<std::filesystem::path> Commit();

  private:
    struct Staged {
        std::filesystem::path name;       // as the caller gave it
        std::filesystem::path target;     // the file really replaced
        std::filesystem::path temporary;  // empty once in place
    };
    std::vector<Staged> staged_;
};

// Replaces a file's whole content as a set of one: false when it could not be done. A name
// that is a symbolic link replaces the file the link leads to, and the link stays, when that
// is a regular file in the link's directory or below; any other link fails and creates
// nothing (FileSet::Add).
bool WriteFileAtomically(const std::filesystem::path& fileName, const std::string& content);

}  // namespace kvorn
