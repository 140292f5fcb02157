#include "encoding/path_string.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_dir.h"

namespace kvorn {
namespace {

// A name of a path that is not UTF-8 (a folder from an archive made on Windows: CP1251 bytes)
// shows in CP1251, each name on its own: the others stay as UTF-8 gives them.
TEST(PathToQString, ShowsANameThatIsNotUtf8InCp1251) {
#ifndef _WIN32
    const std::filesystem::path mixed = "/tmp/\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B/\xC8\xE3\xF0\xFB/x";
    EXPECT_EQ(PathToQString(mixed), QString::fromUtf8("/tmp/Игры/Игры/x"));
    EXPECT_EQ(PathToQString(std::filesystem::path("a/\xFF/")), QString::fromUtf8("a/я/"));
#endif
    EXPECT_EQ(PathToQString(test::Utf8Path("/home/jürgen/Ω 😀")),
              QString::fromUtf8("/home/jürgen/Ω 😀"));
    EXPECT_EQ(PathToQString(std::filesystem::path()), QString());
}

}  // namespace
}  // namespace kvorn
