#include <optional>

#include "settings/file_system.h"
#include "settings/temporary_files.h"
#include "settings/text_file.h"

// A save must never destroy what was there before: the new content goes to a temporary
// file in the same directory, is flushed to the disk, and only then renamed over the old
// file. A crash, a kill or a full disk at any moment leaves either the old or the new file
// whole. (A process killed during the write may leave its temporary file behind; the next
// save in the directory removes it.) The directory itself is not flushed after the rename:
// after a power cut the rename may be lost, which leaves the old version, still whole.
namespace kvorn {
namespace {

// The file a write under `fileName` really replaces. A rename over a symbolic link would put
// a plain file in the link's place, so the link is followed to its final target, whose
// directory then takes the temporary file (a rename only stays atomic within one file
// system). Nothing for a link that leads nowhere, or round in a circle.
std::optional<std::filesystem::path> ReplacedFile(const std::filesystem::path& fileName) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(fileName, ec))) {
        return fileName;
    }
    std::filesystem::path target = std::filesystem::canonical(fileName, ec);
    if (ec) return std::nullopt;
    return target;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& fileName, const std::string& content) {
    const std::optional<std::filesystem::path> target = ReplacedFile(fileName);
    if (!target) return false;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(*target, ec);
    if (std::filesystem::is_directory(status)) return false;
    if (std::filesystem::exists(status) && !CanReplace(*target)) return false;

    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        switch (WriteThroughTemporary(TemporaryFileFor(*target, attempt), *target, content)) {
            case TemporaryWrite::Done:
                return true;
            case TemporaryWrite::Failed:
                return false;
            case TemporaryWrite::NameTaken:
                break;
        }
    }
    return false;
}

}  // namespace kvorn
