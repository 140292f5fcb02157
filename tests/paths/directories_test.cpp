/*
 * Pins down how a path is cut into parts and how its directories are created one below the other.
 * NextPathPart is tested one step at a time, with the position and the accumulated path that a
 * walk carries from part to part. ForceDirs is run on real directories inside a TempDir and judged
 * by its result and by what then exists. A creation that finds its directory already there counts
 * as failed, so an absolute path below existing directories gives false even when the new ones are
 * made.
 */
#include "paths/directories.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "temp_dir.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFileBytes;

struct PartCase {
    const char* name;
    std::string path;
    // Counted from 1 and pointing at the first character of the next part: in "/tmp/a/" the part
    // "tmp" starts at 2 and the one after it at 6.
    std::size_t position;
    std::string accumulated;
    // Set in the cases that start at position 1 with nothing accumulated.
    bool firstPart;
    std::size_t expectedPosition;
    std::string expectedAccumulated;
    bool expectedMore;
};
// Failing cases print their name only.
void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }

// The cases are written with "/"; the walk sees the system's own separator and characters.
PathString Native(const std::string& path) {
    PathString native;
    // Each character gives exactly one element, so the positions in the cases hold for the native
    // string too; this relies on the cases being plain ASCII.
    for (char c : path) native.push_back(c == '/' ? PathSeparator : c);
    return native;
}

class NextPathPartTest : public testing::TestWithParam<PartCase> {};

TEST_P(NextPathPartTest, TakesOnePart) {
    const PartCase& c = GetParam();
    std::size_t position = c.position;
    PathString accumulated = Native(c.accumulated);
    // Starts as the opposite of the expected value, so a call that never writes the flag fails.
    bool more = !c.expectedMore;
    NextPathPart(position, Native(c.path), accumulated, more, c.firstPart);
    EXPECT_EQ(position, c.expectedPosition);
    EXPECT_EQ(accumulated, Native(c.expectedAccumulated));
    EXPECT_EQ(more, c.expectedMore);
}

// The first three cases follow one walk over "/tmp/a/": position 1 to 2 yields "/", 2 to 6 yields
// "/tmp", and 6 to 7 yields "/tmp/a" and ends it, the position stopping at the path's length. Case
// names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextPathPartTest,
    testing::Values(
        PartCase{"RootIsAPartOfItsOwn", "/tmp/a/", 1, "", true, 2, "/", true},
        PartCase{"PartBelowRootJoinsDirectly", "/tmp/a/", 2, "/", false, 6, "/tmp", true},
        PartCase{"ClosingSeparatorEndsTheWalk", "/tmp/a/", 6, "/tmp", false, 7, "/tmp/a", false},
        PartCase{"PartRunsToTheEnd", "/tmp/abc", 6, "/tmp", false, 8, "/tmp/abc", false},
        PartCase{"FirstRelativePartJoinsDirectly", "ab/cd", 1, "", true, 4, "ab", true},
        PartCase{"LaterPartAfterSeparator", "ab/cd", 4, "ab", false, 5, "ab/cd", false},
        PartCase{"EmptyPartStops", "/a//b", 4, "/a", false, 5, "/a", false},
        PartCase{"SecondSeparatorAtStartStops", "//abc", 2, "/", false, 3, "/", false},
        PartCase{"ShortPathLeftAlone", "/ab", 1, "", true, 1, "", false},
        PartCase{"ShortPathKeepsAccumulated", "a/b", 2, "x", false, 2, "x", false},
        PartCase{"LongPathTakenWhole", "/" + std::string(300, 'p') + "/q", 303,
                 "/" + std::string(300, 'p'), false, 303, "/" + std::string(300, 'p') + "/q",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForceDirs, CreatesNestedDirectoriesUnderAnAbsolutePath) {
    TempDir dir;
    const std::string path = dir.Dir() + "!game1/#12/Var1/";
    // The directories above the new ones exist already, so the result is false.
    EXPECT_FALSE(ForceDirs(path));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "!game1" / "#12" / "Var1"));
    // Now every one of them exists.
    EXPECT_FALSE(ForceDirs(path));
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(ForceDirs, WalksPathsLongerThan255Characters) {
    TempDir dir;
    // Each pass adds "directory", the current length and a separator. The whole path grows to 400
    // characters or more while a single name has at most 12, so it is the path's length that is
    // tested and not a name's.
    std::string path = dir.Dir();
    while (path.size() < 400) path += "directory" + std::to_string(path.size()) + "/";
    EXPECT_FALSE(ForceDirs(path));
    EXPECT_TRUE(fs::is_directory(path));
}

TEST(ForceDirs, ClosingSeparatorAddsNothing) {
    TempDir dir;
    // The results are ignored here: the existing directories above make them false with or without
    // the closing separator.
    ForceDirs(dir.Dir() + "a/");
    ForceDirs(dir.Dir() + "b");
    EXPECT_TRUE(fs::is_directory(dir.Path() / "a"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "b"));
}

TEST(ForceDirs, StopsAtAnEmptyPart) {
    TempDir dir;
    // The walk creates A, meets the empty part between the two separators and ends, so B appears
    // neither inside A nor beside it.
    EXPECT_FALSE(ForceDirs(dir.Dir() + "A//B"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "A"));
    EXPECT_FALSE(fs::exists(dir.Path() / "A" / "B"));
    EXPECT_FALSE(fs::exists(dir.Path() / "B"));
}

TEST(ForceDirs, CreationBelowAFailedOneFailsToo) {
    TempDir dir;
    WriteFileBytes(dir.Path() / "plain", "x");
    EXPECT_FALSE(ForceDirs(dir.Dir() + "plain/x/y"));
    EXPECT_TRUE(fs::is_regular_file(dir.Path() / "plain"));
}

TEST(ForceDirs, CreatesNothingAndSucceeds) {
    // The first five have at most three characters and are left alone. The last two stop at the
    // empty part after the root with only "/" accumulated, which is too short to be tried. With no
    // creation tried, none can fail, and the result stays true.
    for (const std::string path : {"", "/", "//", "a", "ab/", "//abc/def", "//tmp/kvorn"}) {
        EXPECT_TRUE(ForceDirs(path)) << '"' << path << '"';
    }
}

// Relative paths are walked from the working directory; the parts of 3 characters or fewer
// are never tried.
class ForceDirsRelative : public testing::Test {
  protected:
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(dir_.Path());
    }
    // Runs before dir_ is destroyed, so the process has left the temporary directory by then. The
    // working directory belongs to the whole process and would otherwise carry over into later
    // tests.
    void TearDown() override { fs::current_path(previous_); }

    TempDir dir_;
    fs::path previous_;
};

TEST_F(ForceDirsRelative, ShortFirstPartIsNeverTried) {
    EXPECT_FALSE(ForceDirs("ab/cd"));  // ab/cd tried and fails: ab does not exist
    EXPECT_FALSE(fs::exists(dir_.Path() / "ab"));

    fs::create_directory(dir_.Path() / "ab");
    EXPECT_TRUE(ForceDirs("ab/cd"));  // true: the existing ab was not tried
    EXPECT_TRUE(fs::is_directory(dir_.Path() / "ab" / "cd"));
}

TEST_F(ForceDirsRelative, LongFirstPartIsCreated) {
    // "abcd" has four characters, so it is tried. Both creations are new and succeed, which gives
    // true, unlike the absolute paths above.
    EXPECT_TRUE(ForceDirs("abcd/ef"));
    EXPECT_TRUE(fs::is_directory(dir_.Path() / "abcd" / "ef"));
}

}  // namespace
}  // namespace kvorn
