/*
 * Checks that a settings write changes its own entry and leaves the other bytes of the file as
 * they were. The table gives the file before, the write and the whole file after, so line ends,
 * spacing and comments are compared along with the values. The tests after it run several writes
 * on one file, where each write works on what the previous one left, and look at reading back, a
 * hand-edited file, stray files and permissions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "settings/files.h"
#include "temp_dir.h"

namespace kvorn {
namespace {

using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;

struct WriteCase {
    const char* name;
    std::string before;  // "<none>" when the file does not exist yet
    // Receives the path of the prepared file, so a row can use either WriteK or the bool writer.
    std::function<void(const std::string& file)> write;
    std::string after;
};
// Failing cases print their name only.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

// Fixes the section and key, so that rows differ only in the file's layout and the value.
void WriteK(const std::string& file, const std::string& value) {
    IniWriteString(file, "S", "K", value);
}

class IniWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteTest, ChangesOnlyItsEntry) {
    const WriteCase& c = GetParam();
    TempDir dir;
    const std::string file = dir.Dir() + SettingsFileName;
    if (c.before != "<none>") WriteFileBytes(file, c.before);
    c.write(file);
    EXPECT_EQ(ReadFileBytes(file), c.after);
}

// A replaced line keeps its own ending, even a missing one: "K=1" at the end of the file becomes
// "K=2" with no break. An added line ends in "\r\n" whatever the file uses, and a last line
// without a break is given one first, or the new entry would run into it. The key is looked for in
// every occurrence of the section before it is added to the first. In a value each "\r" and "\n"
// becomes a blank, so "a\r\nb\n" is stored as "a  b" once the final blank is trimmed; a break kept
// there would split the entry into two lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteTest,
    testing::Values(
        WriteCase{"CreatesMissingFile", "<none>", [](auto& f) { WriteK(f, "v"); },
                  "[S]\r\nK=v\r\n"},
        WriteCase{"TrimsValue", "<none>", [](auto& f) { WriteK(f, " 12 "); }, "[S]\r\nK=12\r\n"},
        WriteCase{"EmptyValue", "<none>", [](auto& f) { WriteK(f, ""); }, "[S]\r\nK=\r\n"},
        WriteCase{"BoolTrue", "<none>", [](auto& f) { IniWriteBool(f, "S", "K", true); },
                  "[S]\r\nK=1\r\n"},
        WriteCase{"BoolFalse", "[S]\r\nK=1\r\n", [](auto& f) { IniWriteBool(f, "S", "K", false); },
                  "[S]\r\nK=0\r\n"},
        WriteCase{"ReplacesInPlace", "[S]\r\nA=1\r\nK=old\r\nB=2\r\n",
                  [](auto& f) { WriteK(f, "new"); }, "[S]\r\nA=1\r\nK=new\r\nB=2\r\n"},
        WriteCase{"KeepsKeySpellingAndSpacing", "[s]\r\n  k  =  old  \r\n",
                  [](auto& f) { WriteK(f, "new"); }, "[s]\r\n  k  =new\r\n"},
        WriteCase{"KeepsLfLineEnds", "[S]\nK=1\nJ=2\n", [](auto& f) { WriteK(f, "5"); },
                  "[S]\nK=5\nJ=2\n"},
        WriteCase{"KeepsMissingFinalBreak", "[S]\r\nK=1", [](auto& f) { WriteK(f, "2"); },
                  "[S]\r\nK=2"},
        WriteCase{"AddsKeyAfterLastEntryBeforeBlankLinesAndComments",
                  "[S]\r\nA=1\r\n; note\r\nB=2\r\n\r\n; about T\r\n\r\n[T]\r\nX=1\r\n",
                  [](auto& f) { WriteK(f, "v"); },
                  "[S]\r\nA=1\r\n; note\r\nB=2\r\nK=v\r\n\r\n; about T\r\n\r\n[T]\r\nX=1\r\n"},
        WriteCase{"AddsKeyBeforeTrailingBlankLinesAtEnd", "[S]\r\nA=1\r\n\r\n\r\n",
                  [](auto& f) { WriteK(f, "v"); }, "[S]\r\nA=1\r\nK=v\r\n\r\n\r\n"},
        WriteCase{"AddsKeyRightAfterHeadingOfEmptySection", "[S]\r\n[T]\r\nX=1\r\n",
                  [](auto& f) { WriteK(f, "v"); }, "[S]\r\nK=v\r\n[T]\r\nX=1\r\n"},
        WriteCase{"AddsKeyToFirstOccurrenceOfSection", "[S]\r\nA=1\r\n[T]\r\n[S]\r\nB=2\r\n",
                  [](auto& f) { WriteK(f, "v"); }, "[S]\r\nA=1\r\nK=v\r\n[T]\r\n[S]\r\nB=2\r\n"},
        WriteCase{"ReplacesKeyFoundInLaterOccurrence", "[S]\r\nA=1\r\n[T]\r\n[S]\r\nK=2\r\n",
                  [](auto& f) { WriteK(f, "v"); }, "[S]\r\nA=1\r\n[T]\r\n[S]\r\nK=v\r\n"},
        WriteCase{"HeadingWithoutFinalBreak", "[S]", [](auto& f) { WriteK(f, "v"); },
                  "[S]\r\nK=v\r\n"},
        WriteCase{"LastEntryWithoutFinalBreak", "[S]\r\nA=1", [](auto& f) { WriteK(f, "v"); },
                  "[S]\r\nA=1\r\nK=v\r\n"},
        WriteCase{"CrLineEnds", "[S]\rA=1\r", [](auto& f) { WriteK(f, "v"); }, "[S]\rA=1\rK=v\r\n"},
        WriteCase{"AddsSectionAtEnd", "[T]\r\nX=1\r\n", [](auto& f) { WriteK(f, "v"); },
                  "[T]\r\nX=1\r\n[S]\r\nK=v\r\n"},
        WriteCase{"AddsSectionAfterLastLineWithoutBreak", "[T]\r\nX=1",
                  [](auto& f) { WriteK(f, "v"); }, "[T]\r\nX=1\r\n[S]\r\nK=v\r\n"},
        WriteCase{"EntryBeforeAnySectionIsNotTheKey", "K=1\r\n", [](auto& f) { WriteK(f, "v"); },
                  "K=1\r\n[S]\r\nK=v\r\n"},
        WriteCase{"CommentedKeyIsNotTheKey", "[S]\r\n;K=1\r\n", [](auto& f) { WriteK(f, "v"); },
                  "[S]\r\nK=v\r\n;K=1\r\n"},
        // "#" begins a comment as ";" does, "=" in it or not.
        WriteCase{"AddsKeyBeforeHashCommentsClosingTheSection",
                  "[S]\r\nA=1\r\n# K=0 was the old value\r\n  #B=2\r\n[T]\r\nX=1\r\n",
                  [](auto& f) { WriteK(f, "v"); },
                  "[S]\r\nA=1\r\nK=v\r\n# K=0 was the old value\r\n  #B=2\r\n[T]\r\nX=1\r\n"},
        WriteCase{"LineBreakInValueBecomesBlank", "<none>", [](auto& f) { WriteK(f, "a\r\nb\n"); },
                  "[S]\r\nK=a  b\r\n"},
        WriteCase{"AllBytesOfValueKept", "<none>", [](auto& f) { WriteK(f, "\xC0\xFF\t\x01\xB8"); },
                  "[S]\r\nK=\xC0\xFF\t\x01\xB8\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The writes jump between sections on purpose. TURN is written after [COMMON] exists, yet must
// land under [CONST], below EMPTY.
TEST(IniWrite, ValuesReadBackAsWritten) {
    TempDir dir;
    const std::string file = dir.Dir() + SettingsFileName;
    IniWriteString(file, "CONST", "GAME", "  my game  ");
    IniWriteString(file, "CONST", "EMPTY", "   ");
    IniWriteString(file, "COMMON", "MaxSizePlanet", "3000.00");
    IniWriteString(file, "CONST", "TURN", "-12");
    IniWriteBool(file, "CONDITIONS", "YesTerraforming", true);
    IniWriteBool(file, "CONDITIONS", "Autosave", false);
    EXPECT_EQ(IniReadString(file, "CONST", "GAME", "d"), "my game");
    EXPECT_EQ(IniReadString(file, "CONST", "EMPTY", "d"), "");
    // The same empty entry reads as "" for a string but is no integer, so here the default 5 comes
    // back.
    EXPECT_EQ(IniReadInteger(file, "CONST", "EMPTY", 5), 5);
    EXPECT_DOUBLE_EQ(IniReadFloat(file, "COMMON", "MaxSizePlanet", 2500), 3000);
    EXPECT_EQ(IniReadInteger(file, "CONST", "TURN", 0), -12);
    EXPECT_TRUE(IniReadBool(file, "CONDITIONS", "YesTerraforming", false));
    EXPECT_FALSE(IniReadBool(file, "CONDITIONS", "Autosave", true));
    // Sections stand in the order of their first write, and keys in the order they were added
    // within each.
    EXPECT_EQ(
        ReadFileBytes(file),
        "[CONST]\r\nGAME=my game\r\nEMPTY=\r\nTURN=-12\r\n[COMMON]\r\nMaxSizePlanet=3000.00\r\n"
        "[CONDITIONS]\r\nYesTerraforming=1\r\nAutosave=0\r\n");
}

// A settings file the player has edited: comments (";" and "#", one holding "="), blank
// lines, odd spacing, a section the program does not know, Cyrillic text. After the program's
// writes every other line is still there byte for byte (the expected file was written by hand).
TEST(IniWrite, HandEditedFileKeepsEveryOtherLine) {
    TempDir dir;
    const std::string file = dir.Dir() + SettingsFileName;
    // Works on a copy, because the writes below would otherwise change the test data itself.
    std::filesystem::copy_file(KVORN_TEST_DATA "/settings/hand_edited.ini", file);

    // These reads confirm the starting values, so that a later mismatch points to the writes.
    EXPECT_EQ(IniReadInteger(file, "CONST", "TURN", 0), 12);
    EXPECT_EQ(IniReadString(file, "Unknown Section", "foo", ""), "bar");
    EXPECT_DOUBLE_EQ(IniReadFloat(file, "COMMON", "MaxSizePlanet", 2500), 3000);

    IniWriteString(file, "CONST", "GAME", "Velmora");  // unchanged
    IniWriteString(file, "CONST", "TURN", " 13 ");
    IniWriteString(file, "CONDITIONS", "Res", "10");
    // The key is spelled in lower case here; a match ignores case, and the file's own spelling
    // stays.
    IniWriteString(file, "COMMON", "maxsizeplanet", "2500.00");
    IniWriteString(file, "VERSION", "Ver", "1.05");
    IniWriteBool(file, "NEW", "Flag", true);

    EXPECT_EQ(ReadFileBytes(file),
              ReadFileBytes(KVORN_TEST_DATA "/settings/hand_edited_after.ini"));
}

TEST(IniWrite, LeavesNoOtherFileBehind) {
    TempDir dir;
    const std::string file = dir.Dir() + SettingsFileName;
    // The values run 0, 1, 2, 0 and so on, so each of the 20 saves differs from the one before and
    // has something to change.
    for (int i = 0; i < 20; ++i) IniWriteString(file, "CONST", "TURN", std::to_string(i % 3));
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename(), SettingsFileName);
        ++count;
    }
    // The loop alone would also pass on an empty directory; the count makes sure that the settings
    // file is there.
    EXPECT_EQ(count, 1u);
}

// A save that puts a new file in place of the old one would give it default permissions unless it
// carried the old ones over.
TEST(IniWrite, KeepsPermissionsOfTheFile) {
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string file = dir.Dir() + SettingsFileName;
    WriteFileBytes(file, "[S]\r\nK=1\r\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // As the system keeps them (Windows knows only a read-only flag).
    const fs::perms kept = fs::status(file).permissions();
    // The value must change here, so that the file's content is really written anew.
    WriteK(file, "2");
    EXPECT_EQ(fs::status(file).permissions(), kept);
}

}  // namespace
}  // namespace kvorn
