#include "platform/file_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "temp_dir.h"

// Safe replacement of a file (its links, pipes and failures are tested through the settings
// and text files in tests/settings).
namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

TEST(FileSet, WriteFileAtomicallyKeepsPermissions) {
    TempDir dir;
    const std::string file = dir.Dir() + "NOTE.txt";
    WriteFileBytes(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // As the system keeps them (Windows knows only a read-only flag).
    const fs::perms kept = fs::status(file).permissions();
    EXPECT_TRUE(WriteFileAtomically(file, "new"));
    EXPECT_EQ(ReadFileBytes(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), kept);
}

// Content that runs out of memory half written (a script of hundreds of megabytes): the
// error goes on to the caller, the old file stays, and no temporary file is left behind.
TEST(FileSet, ContentThatRunsOutOfMemoryLeavesNoTemporaryFile) {
    TempDir dir;
    const fs::path file = dir.Path() / "COL_CAP.txt";
    WriteFileBytes(file, "old");
    {
        FileSet set;
        EXPECT_THROW(set.Add(file,
                             [](const std::function<bool(std::string_view)>& write) -> bool {
                                 write("part of it");
                                 throw std::bad_alloc();
                             }),
                     std::bad_alloc);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"COL_CAP.txt"});
    }
    EXPECT_EQ(ReadFileBytes(file), "old");
}

}  // namespace
}  // namespace kvorn
