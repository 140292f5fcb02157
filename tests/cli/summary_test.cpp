#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "calculator_runs.h"
#include "encoding/cp1251.h"
#include "golden_tree.h"
#include "sandbox.h"
#include "settings/files.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::DataPath;
using test::FileMatches;
using test::Outcome;
using test::ReadTree;
using test::RunBinary;
using test::RunInProcess;
using test::TempDir;

// The three variants of tests/data/cli/summary (one complete, one to the turn limit, one
// with a fault), the two failing fixtures of the plain calculator and a variant that cannot
// be loaded, side by side in a fresh directory.
struct Variants {
    // The first copy brings complete, turn_limit and fault; the others are added beside them under
    // names of their own.
    Variants() {
        test::CopyTree(DataPath("cli/summary/variants"), dir.Path());
        test::CopyTree(DataPath("cli/bad_value/input"), dir.Path() / "bad_value");
        test::CopyTree(DataPath("cli/size_zero/input"), dir.Path() / "size_zero");
        // A script file that cannot be read: a directory in its place.
        fs::create_directories(dir.Path() / "unreadable" / "COL_CAP.txt");
        // With this file the directory counts as a stored variant, so the run gets as far as the
        // script and fails there, not with the message that "empty" gives.
        test::WriteFileBytes(dir.Path() / "unreadable" / "Kvorn_1.ini", "[CONST]\r\nPOP=1\r\n");
        // A directory that holds no variant at all.
        fs::create_directories(dir.Path() / "empty");
    }
    // Gives the full path of a variant, for tests that leave the working directory alone; it does
    // not check that the directory exists.
    std::string operator()(const std::string& name) const { return (dir.Path() / name).string(); }
    TempDir dir;
};

// Runs with the variants' directory as the working directory, so that names stay short.
class InDirectory {
  public:
    // The old directory is stored in the initializer list, before the body changes it. The working
    // directory belongs to the whole process, so tests that use this class cannot share a process
    // with others running at the same time.
    explicit InDirectory(const fs::path& dir) : previous_(fs::current_path()) {
        fs::current_path(dir);
    }
    // The tests declare this object after their Variants, so it is destroyed first and the process
    // has left the directory before its owner goes.
    ~InDirectory() { fs::current_path(previous_); }
    // A copy would set the working directory back a second time, perhaps after another move.
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

  private:
    fs::path previous_;
};

// The end of the one message expected on the error output; the tests put "kvorn-calc: " and the
// directory in front, just as it was given on the command line.
const char* const MarkedLineOfComplete = ": line 2: Error. Value of Cargo expected\n";

TEST(Summary, ComparesCompleteTurnLimitAndFaultyVariants) {
    Variants v;
    const auto before = ReadTree(v.dir.Path());
    const Outcome o = RunInProcess({"--summary", v("complete"), v("turn_limit"), v("fault")});
    // One faulty variant is enough for exit code 1, although the other two were calculated.
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_TRUE(FileMatches(DataPath("cli/summary/expected/stdout.txt"), o.out));
    // The fault came before the first delivery pass: the faulty line of "fault" stays as it is.
    EXPECT_EQ(o.err, "kvorn-calc: " + v("complete") + MarkedLineOfComplete);
    EXPECT_EQ(ReadTree(v.dir.Path()), before) << "a summary saves nothing";
}

TEST(Summary, Utf8ConvertsTheWholeTableAtTheEnd) {
    Variants v;
    const Outcome raw = RunInProcess({"--summary", v("complete"), v("fault")});
    const Outcome utf8 = RunInProcess({"--summary", "--utf8", v("complete"), v("fault")});
    EXPECT_EQ(utf8.exitCode, 1);
    // The columns are sized while each letter is still one byte. Converting the name first would
    // make its five letters ten bytes and could shift the columns after it.
    EXPECT_EQ(utf8.out, FromCp1251(raw.out).toStdString());
    EXPECT_NE(utf8.out.find("  \xd0\x90\xd0\xbb\xd1\x8c\xd1\x84\xd0\xb0  "), std::string::npos)
        << utf8.out;  // "Альфа"
}

TEST(Summary, EveryKindOfFailureIsReportedOnItsLineAndTheOthersStillRun) {
    Variants v;
    // Short names matter here: the notes contain them, and the longest note, the 46 characters
    // about "empty", sets the width of its column.
    InDirectory here(v.dir.Path());
    // Failures stand before, between and after the good variants, so a run that stopped at the
    // first one would lose rows. How much a row shows depends on how far its variant got: "fault"
    // has its last turn and amounts, "bad_value" only its names and start, "Var9" nothing but the
    // note.
    const Outcome o = RunInProcess({"--summary", "fault", "Var9", "bad_value", "complete",
                                    "size_zero", "unreadable", "empty", "turn_limit"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out,
              "Game        Planet  Name        Variant  Start  Last  Note                          "
              "                      Pop      IND    CAP\n"
              "velmora_17     305  Beta Prime        1     12    12  Floating point division by "
              "zero                 1000.00     0.00   0.00\n"
              "                                                      no such directory: Var9\n"
              "my:game          0  Alpha.2           3      0        'abc' is not a valid "
              "floating point value\n"
              "velmora_17      12  \xc0\xeb\xfc\xf4\xe0             1      0    49  The End.  "
              "CAP=POP                               2500.00  2500.00  91.65\n"
              "my:game          0  Alpha.2           3      0        Floating point division by "
              "zero\n"
              "                                                      Cannot open file " +
                  (fs::path("unreadable") / "COL_CAP.txt").string() + "\n"
              "                                                      empty holds no stored "
              "variant (no Kvorn_1.ini)\n"
              "velmora_17      12  \xc0\xeb\xfc\xf4\xe0             2     40   341  OutOfRange. "
              "Turns>300                           2000.00   163.44   0.00\n");
    // The failures are told in their rows; the error output holds only the marked script line.
    EXPECT_EQ(o.err, std::string("kvorn-calc: complete") + MarkedLineOfComplete);
}

TEST(Summary, AllDoneExitsZeroAndTheCeilingOptionHoldsForEveryVariant) {
    Variants v;
    InDirectory here(v.dir.Path());
    // With the ceiling of 1100 "complete" ends on turn 15 at 1100.00, not on turn 49 at 2500.00.
    // The slash after its name must make no difference, and reaching the turn limit is a result,
    // not a failure, so the exit code is 0.
    const Outcome o = RunInProcess({"--summary", "--max-size=1100", "turn_limit", "complete/"});
    EXPECT_EQ(o.exitCode, 0) << o.out;
    EXPECT_EQ(o.out,
              "Game        Planet  Name   Variant  Start  Last  Note                       Pop"
              "      IND     CAP\n"
              "velmora_17      12  \xc0\xeb\xfc\xf4\xe0        2     40   341  OutOfRange. "
              "Turns>300  2000.00   163.44    0.00\n"
              "velmora_17      12  \xc0\xeb\xfc\xf4\xe0        1      0    15  The End.  CAP=POP"
              "      1100.00  1100.00  175.24\n");
}

TEST(Summary, CsvHasTheNoteLastAndEveryTextInUtf8) {
    Variants v;
    InDirectory here(v.dir.Path());
    const Outcome o =
        RunInProcess({"--summary", "--csv", "complete", "Var9", "fault", "unreadable"});
    EXPECT_EQ(o.exitCode, 1);
    // The name is in UTF-8 without --utf8 being given. A variant that could not be loaded still
    // has all ten fields: nine commas for nine empty ones, then the note.
    EXPECT_EQ(o.out,
              "Game,Planet,Name,Variant,Start,Last,Pop,IND,CAP,note\n"
              "velmora_17,12,\xd0\x90\xd0\xbb\xd1\x8c\xd1\x84\xd0\xb0,1,0,49,2500.00,2500.00,"
              "91.65,The End.  CAP=POP\n"
              ",,,,,,,,,no such directory: Var9\n"
              "velmora_17,305,Beta Prime,1,12,12,1000.00,0.00,0.00,Floating point division by "
              "zero\n"
              ",,,,,,,,,Cannot open file " +
                  (fs::path("unreadable") / "COL_CAP.txt").string() + "\n");
    EXPECT_EQ(o.err, std::string("kvorn-calc: complete") + MarkedLineOfComplete);
}

// A game or planet name comes from the client's table through the import: one a spreadsheet
// would run as a formula is written as text, while the amounts keep their signs.
TEST(Summary, CsvWritesANameThatLooksLikeAFormulaAsText) {
    Variants v;
    test::CopyTree(DataPath("cli/summary/variants/complete"), v.dir.Path() / "hostile");
    const fs::path ini = v.dir.Path() / "hostile" / "Kvorn_1.ini";
    IniWriteString(ini, "CONST", "GAME", "=HYPERLINK(\"http://x\",\"click\")");
    IniWriteString(ini, "CONST", "PLANET_NAME", "@SUM(A1)");
    InDirectory here(v.dir.Path());
    const Outcome o = RunInProcess({"--summary", "--csv", "hostile"});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const std::string expectedStart =
        "Game,Planet,Name,Variant,Start,Last,Pop,IND,CAP,note\n"
        "\"'=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\",12,'@SUM(A1),1,0,";
    EXPECT_EQ(o.out.substr(0, expectedStart.size()), expectedStart) << o.out;
}

#ifndef _WIN32
// A CSV is UTF-8 throughout: a folder whose name is not (a variant from an archive made on
// Windows, in CP1251) is named as the window's dialogs show it, never by its raw bytes. (On
// Windows every name is Unicode: there is no such folder.)
TEST(Summary, CsvNamesAFolderThatIsNotUtf8AsTheDialogsDo) {
    Variants v;
    const std::string folder = "\xC8\xE3\xF0\xE0";  // "Игра" in CP1251
    test::CopyTree(DataPath("cli/summary/variants/complete"), v.dir.Path() / folder);
    // A script that cannot be read: a directory in its place.
    fs::remove(v.dir.Path() / folder / "COL_CAP.txt");
    fs::create_directories(v.dir.Path() / folder / "COL_CAP.txt");
    InDirectory here(v.dir.Path());
    const Outcome o = RunInProcess({"--summary", "--csv", folder, folder + "-gone"});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out,
              "Game,Planet,Name,Variant,Start,Last,Pop,IND,CAP,note\n"
              ",,,,,,,,,Cannot open file \xd0\x98\xd0\xb3\xd1\x80\xd0\xb0/COL_CAP.txt\n"
              ",,,,,,,,,no such directory: \xd0\x98\xd0\xb3\xd1\x80\xd0\xb0-gone\n");
}
#endif

TEST(SummaryProcess, RunsEndToEnd) {
    Variants v;
    const auto before = ReadTree(v.dir.Path());
    // The same comparison as the first test, through a shell and the built program, with each path
    // quoted; both must give the text of the same expected file.
    const Outcome o = RunBinary("--summary '" + v("complete") + "' '" + v("turn_limit") + "' '" +
                                v("fault") + "'");
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, test::ReadFileBytes(DataPath("cli/summary/expected/stdout.txt")));
    EXPECT_EQ(o.err, "kvorn-calc: " + v("complete") + MarkedLineOfComplete);
    EXPECT_EQ(ReadTree(v.dir.Path()), before);
}

}  // namespace
}  // namespace kvorn
