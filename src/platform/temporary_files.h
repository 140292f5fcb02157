#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// The temporary files of safe replacement: a file is first written as
// "<name>.<process id>-<n>.tmp" beside itself and then renamed over the old one. A process
// killed in between leaves its temporary file behind; the next save in that directory
// removes it.
namespace kvorn {

// The `attempt`-th temporary name for replacing `target`, beside it. Very long names are
// shortened so that the temporary name stays within the system's name length limit.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& target, unsigned attempt);

// The process id in a temporary file's name; nothing for a name of another form.
std::optional<std::uintmax_t> TemporaryFileOwner(const std::filesystem::path& fileName);

// Whether `fileName` is a temporary file of replacing one of `written` (bare file names):
// its name is one of them, or the shortened form TemporaryFileFor makes of it, followed by
// ".<process id>-<n>.tmp".
bool IsTemporaryFileOf(const std::filesystem::path& fileName,
                       const std::vector<std::filesystem::path>& written);

// Removes the temporary files in `dir` (not below it) that replacing one of `written` (the
// bare names of the files the program writes there) left behind, when their process no
// longer runs. Any other file stays, whatever its name looks like: a player's
// "notes.2024-12.tmp" is not the program's. Failures pass silently: what cannot be removed
// stays for a later save.
void RemoveStaleTemporaryFiles(const std::filesystem::path& dir,
                               const std::vector<std::filesystem::path>& written);

}  // namespace kvorn
