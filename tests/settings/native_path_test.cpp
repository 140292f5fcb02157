/*
 * Checks the translation between CP1251 strings and native path names. Two tests compare plain
 * strings; the third writes and reads a file by its CP1251 name. That one also looks through
 * std::filesystem, so a name left untranslated both ways would still show.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/files.h"
#include "settings/native_path.h"
#include "settings/text_file.h"
#include "temp_dir.h"

namespace kvorn {
namespace {

TEST(NativePath, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(FromNativePath(NativePath(all)), all);
    EXPECT_EQ(NativePath("\xC8\xE3\xF0\xE0"), "Игра");
    EXPECT_EQ(NativePath("/tmp/plain"), "/tmp/plain");
}

TEST(NativePath, NamesOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(FromNativePath("a\xE2\x82\xAC" "b"), "a\x88" "b");  // the euro sign is in CP1251
    // One question mark stands for a whole character, be it three or four UTF-8 bytes long, and
    // for a stray byte too.
    EXPECT_EQ(FromNativePath("\xE4\xB8\xAD-\xF0\x9F\x98\x80"), "?-?");
    EXPECT_EQ(FromNativePath("bad\xFF" "byte"), "bad?byte");
}

TEST(NativePath, CyrillicDirectoriesCarryTheirRealNamesOnDisk) {
    test::TempDir tmp;
    const std::string game = "\xC8\xE3\xF0\xE0";  // "Игра" in CP1251
    ForceDirs(tmp.Dir() + "!" + game + "/Var1/");
    WriteTextLines(tmp.Dir() + "!" + game + "/Var1/NOTE.txt", {"x"});
    EXPECT_TRUE(std::filesystem::exists(tmp.Path() / "!Игра" / "Var1" / "NOTE.txt"));
    EXPECT_TRUE(FileExists(tmp.Dir() + "!" + game + "/Var1/NOTE.txt"));
    EXPECT_EQ(ReadTextLines(tmp.Dir() + "!" + game + "/Var1/NOTE.txt"),
              std::vector<std::string>{"x"});
}

}  // namespace
}  // namespace kvorn
