#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace kvorn::test {

// A file name for a copy of the built window that no other running test uses. The
// single-instance guard admits one copy per executable file name for the whole user, and
// the tests of several test programs (and of several checkouts) start copies at once, so a
// test that starts the window must start it under a name of its own.
inline std::string UniqueProgramName() {
    static std::atomic<int> counter{0};
    return "Kvorn_2-t" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// Copies the built window into `dir` as `name`; gives the copy's path.
inline std::filesystem::path CopyProgram(const std::filesystem::path& dir,
                                         const std::string& name) {
    const std::filesystem::path target = dir / name;
    std::filesystem::copy_file(std::filesystem::path(KVORN_BUILD_DIR) / "Kvorn_2", target);
    return target;
}

}  // namespace kvorn::test
