#pragma once
#include <cstddef>
#include <filesystem>
#include <string_view>

// The program's paths are the file system's own, std::filesystem::path from end to end; the
// program keeps a directory with its trailing separator. These are the directory helpers
// every layer above shares.
namespace kvorn {

// The directory separator of this system; it stands where the program's paths have "\".
inline constexpr std::filesystem::path::value_type PathSeparator =
    std::filesystem::path::preferred_separator;
using PathString = std::filesystem::path::string_type;
using PathView = std::basic_string_view<std::filesystem::path::value_type>;

// The directory part of a file name with its trailing separator, "" for a bare name.
std::filesystem::path DirectoryOf(const std::filesystem::path& fileName);
// The path with a trailing separator, as the program keeps directories ("" stays "").
std::filesystem::path AsDirectory(const std::filesystem::path& dir);

// Takes the next separator-delimited part of `path` from `position` (1-based) and appends it
// to `accumulated`.
void NextPathPart(std::size_t& position, PathView path, PathString& accumulated, bool& moreParts,
                  bool firstPart);
// Creates every directory along `path`, from the root down. True when every creation that
// was tried succeeded (an existing directory counts as a failure).
bool ForceDirs(const std::filesystem::path& path);

}  // namespace kvorn
