#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scratch_mount.h"
#include "temp_dir.h"

namespace kvorn::sweep {

namespace fs = std::filesystem;
using test::TempDir;

// The scratch file systems of a case. Declared after the directories they lie on, so that
// they go first.
struct Mounts {
    // Puts a small file system of its own over `dir` (created when missing), holding what
    // `dir` held; read-only when asked. False, with the reason, where the system does not
    // allow mounts.
    bool Over(const fs::path& dir, const char* options, bool readOnly, std::string& why) {
        fs::create_directories(dir);
        TempDir stash;
        fs::copy(dir, stash.Path(), fs::copy_options::recursive);
        auto mount = std::make_unique<test::ScratchMount>();
        if (!mount->Mount(dir.string(), options, why)) return false;
        fs::copy(stash.Path(), dir, fs::copy_options::recursive);
        if (readOnly && !mount->MakeReadOnly()) {
            why = "cannot remount read-only";
            return false;
        }
        all.push_back(std::move(mount));
        return true;
    }
    std::vector<std::unique_ptr<test::ScratchMount>> all;
};

}  // namespace kvorn::sweep
