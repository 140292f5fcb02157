/*
 * Drives the program's start, calculate, open and close handlers in one process, over a throwaway
 * home directory, and checks which files and settings come out. FormCreate takes the home
 * directory from the executable's path and loads what is stored there, so a test plants its files
 * before that call. State.VariantDir links the handlers: calculating or opening a variant sets or
 * clears it, and FormCloseQuery with autosave ticked saves into it as well as into the home
 * directory. The files are then read back from disk and compared by name, by content or by single
 * ini keys.
 */
#include "variants/program_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "encoding/platform_error.h"
#include "golden_tree.h"
#include "sandbox.h"
#include "settings/files.h"
#include "variants/saved_calculation.h"
#include "variants/variant_store.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::ClockedSession;
using test::DataPath;
using test::ReadFileBytes;
using test::ReadTree;
using test::TempDir;
using test::Sandbox;
using test::TreeMatches;
using test::WriteFileBytes;

// The map iterates in key order, so the names come out sorted and an expected list must be written
// in that order too: COL_CAP, Kvorn_1, NOTE, Result.
std::vector<std::string> Names(const std::map<std::string, std::string>& tree) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : tree) names.push_back(name);
    return names;
}

TEST(FormCreate, HomeIsTheExecutablesDirectory) {
    // The home directory keeps its trailing slash, so a file name can be appended to it directly.
    // Only the last slash counts: /a b/c.d/Kvorn_2.exe gives /a b/c.d/ in spite of the blank and
    // the dot in the folders. A bare file name has no directory part and gives ./ instead of an
    // empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/kvorn/Kvorn_2", "/opt/kvorn/"},
        {"/Kvorn_2", "/"},
        {"/a b/c.d/Kvorn_2.exe", "/a b/c.d/"},
        {"Kvorn_2", "./"},
    };
    for (auto [executable, home] : cases) {
        ClockedSession t;
        FormCreate(t.session, executable);
        EXPECT_EQ(t.session.State.HomeDir, home) << executable;
    }
}

TEST(FormCreate, FirstStartInAnEmptyDirectoryAndTheFilesAfterClosing) {
    Sandbox box;
    ClockedSession t;
    MainForm& f = t.form;
    FormCreate(t.session, box.Executable());
    EXPECT_EQ(t.session.State.MaxSizePlanet, 2500.0);
    EXPECT_TRUE(t.session.State.VariantDir.empty());
    EXPECT_EQ(f.Edit2().Text(), "EmptyGame");
    EXPECT_EQ(f.EditPop().Text(), "0");
    // With the terraforming switch off the heading has no Size and Res columns; the test below
    // shows the longer form.
    EXPECT_EQ(f.Label10().Text(), "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |%POP |%IND |");
    EXPECT_EQ(f.LabelDateCalc().Text(), "Date of Calculating=...");
    EXPECT_EQ(f.Memo1().Count(), 0u);
    EXPECT_EQ(f.Memo2().Count(), 5u);
    EXPECT_EQ(f.SD1().InitialDir(), box.HomeDir());
    // This check has to stand before FormCloseQuery, which fills the same tree.
    EXPECT_TRUE(ReadTree(box.Root()).empty()) << "start reads only";

    EXPECT_TRUE(FormCloseQuery(t.session));
    EXPECT_TRUE(TreeMatches(DataPath("variants/first_start_close/expected"), box.Root()));
}

TEST(FormCreate, HeadingFollowsTheStoredSwitchEvenWhenItDoesNotChange) {
    Sandbox box;
    WriteFileBytes(box.Home() / "Kvorn_1.ini", "[CONDITIONS]\r\nYesTerraforming=1\r\n");
    ClockedSession t;
    t.form.CheckBox1().SetChecked(true);  // already on: loading runs no click handler
    // A marker that only a refresh made by the load itself can replace, since no click handler
    // will do it here.
    t.form.Label10().SetText("stale");
    FormCreate(t.session, box.Executable());
    EXPECT_EQ(t.form.Label10().Text(),
              "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |%POP |%IND |");
}

TEST(FormCreate, UnreadableHomeFileStillLeavesAUsableWindow) {
    Sandbox box;
    // A directory under the note's name exists but cannot be read as a file, which makes the load
    // fail part way.
    fs::create_directory(box.Home() / "NOTE.txt");
    ClockedSession t;
    t.form.Label10().SetText("stale");
    // The error reaches the caller, so the home directory, the dialog's start directory and the
    // heading must be set even though loading was cut short. If they were set only after a
    // successful load, the three checks below would fail.
    EXPECT_THROW(FormCreate(t.session, box.Executable()), PlatformError);
    EXPECT_EQ(t.session.State.HomeDir, box.HomeDir());
    EXPECT_EQ(t.form.SD1().InitialDir(), box.HomeDir());
    EXPECT_EQ(t.form.Label10().Text(), "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |%POP |%IND |");
}

TEST(MaxSizePlanet, ReadAtStartAndWrittenBackWithTwoDecimals) {
    struct Case {
        const char* stored;
        double used;
        const char* written;
    };
    // The value is read as a floating point number and written back in fixed form: 1e3 is used as
    // 1000.0 and stored as 3000 would be, with two decimals, 1000.00. Text that does not parse, an
    // empty value and a missing key all fall back to 2500.
    const Case cases[] = {
        {"3000", 3000.0, "3000.00"}, {"2500.00", 2500.0, "2500.00"},
        {"1e3", 1000.0, "1000.00"},  {"2,5", 2500.0, "2500.00"},  // a decimal comma is not read
        {"", 2500.0, "2500.00"},     {nullptr, 2500.0, "2500.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        Sandbox box;
        // A null pointer leaves the settings file out altogether, while an empty string writes the
        // key with nothing after the equals sign.
        if (c.stored) {
            WriteFileBytes(box.Home() / "Kvorn_1.ini",
                           std::string("[COMMON]\r\nMaxSizePlanet=") + c.stored + "\r\n");
        }
        ClockedSession t;
        FormCreate(t.session, box.Executable());
        EXPECT_EQ(t.session.State.MaxSizePlanet, c.used);
        FormCloseQuery(t.session);
        // The default "?" matches no expected value, so a key that was not written shows up as a
        // failure.
        EXPECT_EQ(IniReadString(box.HomeDir() + "Kvorn_1.ini", "COMMON", "MaxSizePlanet", "?"),
                  c.written);
    }
}

TEST(MaxSizePlanet, CeilingFromTheHomeFileStopsTerraforming) {
    Sandbox box;
    WriteFileBytes(box.Home() / "Kvorn_1.ini",
                   "[COMMON]\r\nMaxSizePlanet=3000\r\n[CONST]\r\nPOP=1000\r\n[CONDITIONS]\r\n"
                   "YesTerraforming=1\r\n");
    ClockedSession t;
    FormCreate(t.session, box.Executable());
    SpeedButton1Click(t.session);
    bool ceilingNoted = false;
    // The turn at which the ceiling is reached does not matter, so any line will do. The text must
    // carry the stored 3000.00, which shows that the setting got as far as the calculation and the
    // default 2500 was not used.
    for (const std::string& line : t.form.Memo1().Lines()) {
        if (line.find("Size>3000.00") != std::string::npos) ceilingNoted = true;
    }
    EXPECT_TRUE(ceilingNoted);
}

TEST(FormCloseQuery, AutosaveWithoutAVariantDirectoryWritesOnlyHome) {
    Sandbox box;
    ClockedSession t;
    FormCreate(t.session, box.Executable());
    t.form.CheckBox2().SetChecked(true);
    EXPECT_TRUE(FormCloseQuery(t.session));
    // The tree is listed from the root, not from home, so a file written beside the home directory
    // would appear in the list without the home/ prefix.
    EXPECT_EQ(Names(ReadTree(box.Root())),
              (std::vector<std::string>{"home/COL_CAP.txt", "home/Kvorn_1.ini", "home/NOTE.txt",
                                        "home/Result.txt"}));
}

// The working directory while the program ran, somewhere else than its home.
class InDirectory {
  public:
    // The initialiser reads the old directory before the body changes it; reading it afterwards
    // would restore the wrong one.
    explicit InDirectory(const fs::path& dir) : previous_(fs::current_path()) {
        fs::current_path(dir);
    }
    // Runs on every way out of the scope, a failed ASSERT included. The object is declared after
    // the temporary directory it enters, so it is destroyed first and the process has left that
    // directory by then.
    ~InDirectory() { fs::current_path(previous_); }
    // A copy would switch the working directory a second time when it is destroyed.
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

  private:
    fs::path previous_;
};

// Autosave needs a variant directory: without one (never calculated, or the home variant
// opened last) closing writes the home files and nothing else, neither beside them nor in
// the working directory, where an empty directory name would put the four files.
TEST(FormCloseQuery, AutosaveWithoutAVariantDirectoryWritesNothingElseWhereverStarted) {
    for (const bool homeOpened : {false, true}) {
        SCOPED_TRACE(homeOpened ? "after opening the home variant" : "never calculated");
        Sandbox box;
        TempDir elsewhere;
        const InDirectory started(elsewhere.Path());
        ClockedSession t;
        FormCreate(t.session, box.Executable());
        if (homeOpened) {
            // A directory is set beforehand so that opening the home variant has something to
            // clear; otherwise the ASSERT below would hold without the button doing anything.
            t.session.State.VariantDir = box.HomeDir() + "!game1/None/Var1/";
            auto& dialog = t.form.VariantDialogInMemory();
            dialog.Answer = true;
            dialog.Current = box.Home();
            SpeedButton2Click(t.session);
            ASSERT_TRUE(t.session.State.VariantDir.empty());
        }
        t.form.CheckBox2().SetChecked(true);
        EXPECT_TRUE(FormCloseQuery(t.session));
        EXPECT_EQ(Names(ReadTree(box.Root())),
                  (std::vector<std::string>{"home/COL_CAP.txt", "home/Kvorn_1.ini",
                                            "home/NOTE.txt", "home/Result.txt"}));
        // The streamed message is evaluated only when the check fails, that is when the tree has
        // entries, so front() is not called on an empty list.
        EXPECT_TRUE(ReadTree(elsewhere.Path()).empty()) << Names(ReadTree(elsewhere.Path())).front();
    }
}

TEST(FormCloseQuery, AutosaveAfterOpeningSavesIntoThatDirectory) {
    Sandbox box;
    const fs::path opened = box.Root() / "opened";
    fs::create_directory(opened);
    // A variant of its settings alone: the text files are written at exit all the same.
    WriteFileBytes(opened / "Kvorn_1.ini", "[CONST]\r\nGAME=opened\r\n");
    ClockedSession t;
    FormCreate(t.session, box.Executable());
    auto& dialog = t.form.VariantDialogInMemory();
    dialog.Answer = true;
    dialog.Current = opened.string();
    SpeedButton2Click(t.session);
    ASSERT_EQ(t.form.Edit2().Text(), "opened");
    t.form.CheckBox2().SetChecked(true);
    // Changed after loading, so the value found on disk tells the exit save from the file planted
    // above.
    t.form.Edit2().SetText("kept at exit");
    EXPECT_TRUE(FormCloseQuery(t.session));
    EXPECT_EQ(Names(ReadTree(opened)),
              (std::vector<std::string>{"COL_CAP.txt", "Kvorn_1.ini", "NOTE.txt", "Result.txt"}));
    const std::string ini = opened.string() + "/Kvorn_1.ini";
    EXPECT_EQ(IniReadString(ini, "CONST", "GAME", ""), "kept at exit");
    // A variant directory holds no program-wide sections.
    EXPECT_EQ(IniReadString(ini, "COMMON", "MaxSizePlanet", "absent"), "absent");
}

// An import of the game rewrote the plan the window holds: the exit save keeps the plan and
// saves the window's state into the home directory alone, and says so.
TEST(FormCloseQuery, AVariantSavedByAnotherProgramMeanwhileIsNotWrittenOver) {
    Sandbox box;
    test::CopyTree(DataPath("variants/calculate_autosave_planet_number/input"), box.Home());
    ClockedSession t;
    FormCreate(t.session, box.Executable());
    SpeedButton1Click(t.session);
    const fs::path plan = box.Home() / "!game1" / "#12" / "Var1";
    ASSERT_TRUE(fs::exists(plan / "Result.txt"));
    // Another program's save: new files, and a time that tells them apart at any resolution.
    WriteFileBytes(plan / "Kvorn_1.ini", "[CONST]\r\nGAME=game1\r\nPOP=777\r\n");
    WriteFileBytes(plan / "COL_CAP.txt", "* plan\r\n");
    fs::last_write_time(plan / "Kvorn_1.ini",
                        fs::last_write_time(plan / "Kvorn_1.ini") + std::chrono::seconds(5));
    // Taken after the other program's files are in place, so equality means that its 777 and its
    // script survive the exit save.
    const auto before = ReadTree(plan);
    t.form.EditPop().SetText("123");
    EXPECT_TRUE(FormCloseQuery(t.session));
    EXPECT_EQ(ReadTree(plan), before);
    ASSERT_EQ(t.session.State.Warnings.size(), 1u);
    EXPECT_NE(std::string(t.session.State.Warnings[0].what()).find(" was saved by another program"),
              std::string::npos);
    EXPECT_EQ(IniReadString(box.Home() / "Kvorn_1.ini", "CONST", "POP", ""), "123");

    // Without another program's save the exit save writes the variant, as ever.
    ClockedSession u;
    // This session calculates before it closes and nothing touches the plan in between, so 124
    // reaches the plan and no warning is raised.
    FormCreate(u.session, box.Executable());
    SpeedButton1Click(u.session);
    u.form.EditPop().SetText("124");
    EXPECT_TRUE(FormCloseQuery(u.session));
    EXPECT_TRUE(u.session.State.Warnings.empty());
    EXPECT_EQ(IniReadString(plan / "Kvorn_1.ini", "CONST", "POP", ""), "124");
}

TEST(FormCloseQuery, VariantDirectoryDeletedMeanwhileIsMadeAgain) {
    Sandbox box;
    test::CopyTree(DataPath("variants/calculate_autosave_planet_number/input"), box.Home());
    ClockedSession t;
    FormCreate(t.session, box.Executable());
    SpeedButton1Click(t.session);
    // Removes the game directory with the planet and variant levels below it, while
    // State.VariantDir still names the full path. The save must make all three levels again.
    fs::remove_all(box.Home() / "!game1");
    EXPECT_TRUE(FormCloseQuery(t.session));
    EXPECT_EQ(Names(ReadTree(box.Home() / "!game1")),
              (std::vector<std::string>{"#12/Var1/COL_CAP.txt", "#12/Var1/Kvorn_1.ini",
                                        "#12/Var1/NOTE.txt", "#12/Var1/Result.txt"}));
}

TEST(FormCloseQuery, FailedWriteIsReportedAndTheLaterStepsDoNotRun) {
    Sandbox box;
    ClockedSession t;
    FormCreate(t.session, box.Executable());
    t.form.CheckBox2().SetChecked(true);
    t.session.State.VariantDir = (box.Root() / "variant").string() + "/";
    // Something that is not a file stands where the home settings file belongs.
    fs::create_directories(box.Home() / "Kvorn_1.ini" / "x");
    try {
        FormCloseQuery(t.session);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + box.HomeDir() + "Kvorn_1.ini");
    }
    // The settings file comes first in the home save, and the home save comes before the
    // variant's. A failure there must leave neither the note nor the variant directory behind.
    EXPECT_FALSE(fs::exists(box.Home() / "NOTE.txt"));
    EXPECT_FALSE(fs::exists(box.Root() / "variant"));
}

TEST(FormCloseQuery, KeepsWhatTheHomeFileHoldsBesides) {
    Sandbox box;
    WriteFileBytes(box.Home() / "Kvorn_1.ini",
                   "[OWN]\r\nkeep=me\r\n[VERSION]\r\nVersion=0.9\r\nextra=1\r\n");
    ClockedSession t;
    FormCreate(t.session, box.Executable());
    FormCloseQuery(t.session);
    const std::string ini = box.HomeDir() + "Kvorn_1.ini";
    // The save updates single keys in the existing file. Unknown sections and unknown keys of a
    // known section stay, while the program's own Version key changes from 0.9 to the current
    // text.
    EXPECT_EQ(IniReadString(ini, "OWN", "keep", ""), "me");
    EXPECT_EQ(IniReadString(ini, "VERSION", "extra", ""), "1");
    EXPECT_EQ(IniReadString(ini, "VERSION", "Version", ""), "1.05 (20.05.2003)");
}

}  // namespace
}  // namespace kvorn
