/*
 * Checks how a text file is split into lines, how lines are written back, and what happens when a
 * file cannot be opened. Raw bytes are placed and fetched with WriteFileBytes and ReadFileBytes,
 * so reader and writer are each held against known bytes and not merely against each other.
 * Reading takes CR, LF and CR LF as one break each; writing ends each line with CR LF, so a file
 * may come back with other bytes but the same lines.
 */
#include "settings/text_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "encoding/platform_error.h"
#include "platform/file_set.h"
#include "temp_dir.h"
#include "text/line_list.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::TempDir;
using test::WriteFileBytes;
using Lines = std::vector<std::string>;

// A break ends a line rather than separating two: "a\r\n" is one line, "a\r\n\r\n" is two, the
// second empty.
struct SplitCase {
    const char* name;
    std::string bytes;
    Lines lines;
};
// Failing cases print their name only.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class ReadTextLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(ReadTextLinesTest, SplitsAtEveryKindOfLineBreak) {
    TempDir dir;
    const std::string file = dir.Dir() + "NOTE.txt";
    WriteFileBytes(file, GetParam().bytes);
    EXPECT_EQ(ReadTextLines(file), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTextLinesTest,
    testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"NoBreak", "a", {"a"}},
                    SplitCase{"FinalBreakAddsNoLine", "a\r\n", {"a"}},
                    SplitCase{"BlankLastLine", "a\r\n\r\n", {"a", ""}},
                    SplitCase{"OnlyABreak", "\n", {""}},
                    SplitCase{"AllKinds", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                    SplitCase{"LfThenCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"CrThenCrLf", "a\r\r\n", {"a", ""}},
                    SplitCase{"BlanksAndTabsKept", "  x \t\r\n", {"  x \t"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every byte but the two line break characters survives a write and a read unchanged.
TEST(TextFile, KeepsEveryByteValue) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n') all += static_cast<char>(b);
    }
    // The line of two NULs needs its explicit length, since a plain literal would end at the first
    // NUL. The empty line shows up in the file as two breaks in a row.
    const Lines lines = {all, "", std::string("\0\0", 2), "\xC0\xFF"};
    TempDir dir;
    const std::string file = dir.Dir() + "Result.txt";
    WriteTextLines(file, lines);
    EXPECT_EQ(ReadFileBytes(file), all + "\r\n\r\n" + std::string("\0\0", 2) + "\r\n\xC0\xFF\r\n");
    EXPECT_EQ(ReadTextLines(file), lines);
}

// A list is written line by line as it holds its lines, not as the text it was read from:
// the breaks of that text and the lines replaced since are no part of the file.
TEST(TextFile, ListIsWrittenAsItsLinesWhateverTextItWasReadFrom) {
    MemoryLineList list;
    list.SetText("a\rb\nc\r\n\r\nd");
    // Lines count from 0, so this replaces "b". With the blank line and the added "e" the list
    // ends at six lines.
    list.SetLine(1, "a longer second line");
    list.Add("e");
    TempDir dir;
    FileSet set;
    AddTextLines(set, dir.Path() / "COL_CAP.txt", list);
    AddTextLines(set, dir.Path() / "copy.txt", list.Lines());
    ASSERT_FALSE(set.Commit());
    const std::string expected = "a\r\na longer second line\r\nc\r\n\r\nd\r\ne\r\n";
    EXPECT_EQ(ReadFileBytes(dir.Dir() + "COL_CAP.txt"), expected);
    EXPECT_EQ(ReadFileBytes(dir.Dir() + "copy.txt"), expected);
}

TEST(TextFile, WritesNothingForNoLines) {
    TempDir dir;
    const std::string file = dir.Dir() + "COL_CAP.txt";
    WriteFileBytes(file, "old\r\n");
    // No lines give a file of zero bytes: the old content goes, the file stays, and no lone break
    // is written.
    WriteTextLines(file, {});
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(ReadFileBytes(file), "");
    EXPECT_EQ(ReadTextLines(file), Lines{});
}

TEST(TextFile, ReplacesOldContentAndLeavesNoOtherFile) {
    TempDir dir;
    const std::string file = dir.Dir() + "NOTE.txt";
    // Far longer than the five new bytes, so a tail left over from the old content would show.
    WriteFileBytes(file, std::string(10000, 'o'));
    WriteTextLines(file, {"new"});
    EXPECT_EQ(ReadFileBytes(file), "new\r\n");
    // One entry in the directory means that no temporary file stayed behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(TextFile, FileExists) {
    TempDir dir;
    WriteFileBytes(dir.Path() / "NOTE.txt", "");
    EXPECT_TRUE(FileExists(dir.Dir() + "NOTE.txt"));
    EXPECT_TRUE(FileExists(dir.Dir()));  // a directory stands there too
    EXPECT_FALSE(FileExists(dir.Dir() + "missing.txt"));
    // Asking below a plain file has to give false, not an exception.
    EXPECT_FALSE(FileExists(dir.Dir() + "NOTE.txt/x"));
}

TEST(TextFile, UnreadableFileGivesCannotOpen) {
    TempDir dir;
    fs::create_directory(dir.Path() / "Result.txt");
    WriteFileBytes(dir.Path() / "locked.txt", "secret");
    fs::permissions(dir.Path() / "locked.txt", fs::perms::none);

    std::vector<std::string> names = {dir.Dir() + "Result.txt", dir.Dir() + "missing.txt"};
#ifndef _WIN32
    // Root reads it anyway; on Windows permissions only make a file read-only.
    if (::geteuid() != 0) names.push_back(dir.Dir() + "locked.txt");
#endif
    for (const auto& name : names) {
        try {
            ReadTextLines(name);
            // ADD_FAILURE does not leave the function, so the remaining names are still tried.
            ADD_FAILURE() << name << " was read";
        } catch (const PlatformError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot open file " + name);
        }
    }
}

}  // namespace
}  // namespace kvorn
