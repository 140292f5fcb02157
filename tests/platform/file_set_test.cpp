#include "platform/file_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace kvorn
