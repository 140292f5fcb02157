#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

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

// Removes every temporary file in `dir` (not below it) whose process no longer runs.
// Failures pass silently: what cannot be removed stays for a later save.
void RemoveStaleTemporaryFiles(const std::filesystem::path& dir);

}  // namespace kvorn
