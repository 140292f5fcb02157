/*
 * Checks how a variant travels between a directory and the main form, and how the open dialog
 * picks that directory. A variant is spread over Kvorn_1.ini, which holds the fields, check boxes
 * and date, and three texts: COL_CAP.txt for Memo2, NOTE.txt for MemoNote and Result.txt for
 * Memo1. The load and save tests pass a directory straight to LoadVariant and SaveVariant. The
 * dialog tests first script the in-memory dialog, then call SelectVariantDir or SpeedButton2Click
 * and compare the form, the session state and the directory tree. Every test builds its own
 * session and directories, so nothing carries over between them.
 */
#include "variants/variant_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "encoding/literal.h"
#include "encoding/platform_error.h"
#include "golden_tree.h"
#include "sandbox.h"
#include "settings/files.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::ClockedSession;
using test::DataPath;
using test::ReadFileBytes;
using test::ReadTree;
using test::TempDir;
using test::TreeMatches;
using test::WriteFileBytes;

// The order is part of the contract: expected lists are matched by position, in the key order
// GAME, TURN, PLANET, PLANET_NAME, VARIANT, SIZE, RES, POP, COL, IND, CAP. Check boxes, memos and
// the date label are not included and need their own checks.
std::vector<std::string> FieldTexts(MainForm& f) {
    return {f.Edit2().Text(),   f.SETurn().Text(),   f.SEPlanet().Text(), f.EditNameP().Text(),
            f.SEVar().Text(),   f.EditSize().Text(), f.EditRes().Text(),  f.EditPop().Text(),
            f.EditCOL().Text(), f.EditIND().Text(),  f.EditCAP().Text()};
}

TEST(LoadVariant, DirectoryWithoutFilesGivesTheDefaults) {
    TempDir dir;
    ClockedSession t;
    MainForm& f = t.form;
    // A missing NOTE.txt leaves the note alone, unlike the other controls, which fall back to
    // defaults. The text is set before the load so that its survival can be seen.
    f.MemoNote().SetLines({"the note stays"});
    // Both boxes start checked so that the unchecked state below can only come from the load.
    f.CheckBox1().SetChecked(true);
    f.CheckBox2().SetChecked(true);
    LoadVariant(t.session, dir.Dir());
    EXPECT_EQ(FieldTexts(f), (std::vector<std::string>{"EmptyGame", "0", "0", "None", "1", "1000",
                                                       "10", "0", "0", "0", "0"}));
    EXPECT_FALSE(f.CheckBox1().Checked());
    EXPECT_FALSE(f.CheckBox2().Checked());
    // With CheckBox1 off the header has no Size and Res columns; the round trip test shows the
    // header with them.
    EXPECT_EQ(f.Label10().Text(), "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |%POP |%IND |");
    EXPECT_EQ(f.LabelDateCalc().Text(), "Date of Calculating=...");
    EXPECT_EQ(f.MemoNote().Lines(), std::vector<std::string>{"the note stays"});
    EXPECT_EQ(f.Memo1().Count(), 0u);
    EXPECT_EQ(f.Memo2().Count(), 5u);
    // Loading reads only: the directory stays empty.
    EXPECT_TRUE(ReadTree(dir.Path()).empty());
}

TEST(LoadVariant, EmptyOrMissingScriptGivesTheFiveDefaultLines) {
    // The default lines are compared as file bytes, by saving the loaded form to a second
    // directory, so line ends count as well as text.
    const std::string defaultScript =
        ReadFileBytes(DataPath("variants/default_script/COL_CAP.txt"));
    for (bool emptyFile : {false, true}) {
        SCOPED_TRACE(emptyFile ? "empty file" : "no file");
        TempDir dir;
        if (emptyFile) WriteFileBytes(dir.Path() / "COL_CAP.txt", "");
        ClockedSession t;
        LoadVariant(t.session, dir.Dir());
        TempDir out;
        SaveVariant(t.session, out.Dir());
        EXPECT_EQ(ReadFileBytes(out.Path() / "COL_CAP.txt"), defaultScript);
    }
}

// A key that is present but empty is not the same as a missing key. GAME= gives "" where a missing
// GAME gives "EmptyGame", and SIZE= gives "" where a missing SIZE gives "1000". The three spin
// fields and the planet name cannot be empty and take their defaults: 0, 0, 1 and None.
TEST(LoadVariant, EmptyValuesLoadAsEmptyTextExceptThePlanetNameAndTheNumbers) {
    TempDir dir;
    WriteFileBytes(dir.Path() / "Kvorn_1.ini",
                   "[CONST]\r\nGAME=\r\nTURN=\r\nPLANET=\r\nPLANET_NAME=\r\nVARIANT=\r\nSIZE=\r\n"
                   "RES=\r\nPOP=\r\nCOL=\r\nIND=\r\nCAP=\r\nDateOfCalc=\r\n[CONDITIONS]\r\n"
                   "YesTerraforming=\r\nYesSaveInfoInSubDir=yes\r\n");
    ClockedSession t;
    // Checked beforehand because the stored value is the word "yes", which must load as unchecked
    // rather than leave the box as it was.
    t.form.CheckBox2().SetChecked(true);
    LoadVariant(t.session, dir.Dir());
    EXPECT_EQ(FieldTexts(t.form),
              (std::vector<std::string>{"", "0", "0", "None", "1", "", "", "", "", "", ""}));
    EXPECT_FALSE(t.form.CheckBox1().Checked());
    EXPECT_FALSE(t.form.CheckBox2().Checked());
    // The dots stand for a missing date key; an empty one leaves nothing after the equals sign.
    EXPECT_EQ(t.form.LabelDateCalc().Text(), "Date of Calculating=");
}

TEST(LoadVariant, StoredVariantFillsEveryControl) {
    TempDir dir;
    test::CopyTree(DataPath("variants/calculate_autosave_planet_number/input"), dir.Path());
    // Three kinds of line end in one file: a lone CR, a lone LF and a CRLF. Each ends a line, and
    // the final one adds no empty line, so three rows are expected.
    WriteFileBytes(dir.Path() / "Result.txt", "r1\rr2\nr3\r\n");
    ClockedSession t;
    LoadVariant(t.session, dir.Dir());
    MainForm& f = t.form;
    EXPECT_EQ(FieldTexts(f), (std::vector<std::string>{"game1", "5", "12", "Alpha", "1", "1000",
                                                       "10", "1000", "0", "0", "0"}));
    EXPECT_FALSE(f.CheckBox1().Checked());
    EXPECT_TRUE(f.CheckBox2().Checked());
    EXPECT_EQ(f.LabelDateCalc().Text(), "Date of Calculating=01.01.2026 9:00:00");
    EXPECT_EQ(f.Memo1().Lines(), (std::vector<std::string>{"r1", "r2", "r3"}));
    EXPECT_EQ(f.Memo2().Count(), 6u);
    EXPECT_EQ(f.Memo2().Line(3), "   ON 7 CAP = 100   ");
    // Blank lines and leading spaces in the note must survive the load.
    EXPECT_EQ(f.MemoNote().Lines(), (std::vector<std::string>{Cp1251("Заметка к варианту"), "",
                                                              Cp1251("  отступ и ёлка")}));
}

TEST(LoadVariant, PlanetNameIsTrimmedAndSpinsTakeTheirValue) {
    TempDir dir;
    WriteFileBytes(
        dir.Path() / "Kvorn_1.ini",
        "[CONST]\r\nPLANET_NAME=  Alpha Beta  \r\nTURN=007\r\nPLANET=abc\r\nVARIANT=-2\r\n");
    ClockedSession t;
    LoadVariant(t.session, dir.Dir());
    EXPECT_EQ(t.form.EditNameP().Text(), "Alpha Beta");
    // Spin values pass through a number: 007 becomes 7, abc becomes 0, and -2 keeps its sign.
    EXPECT_EQ(t.form.SETurn().Text(), "7");
    EXPECT_EQ(t.form.SEPlanet().Text(), "0");
    EXPECT_EQ(t.form.SEVar().Text(), "-2");
}

TEST(LoadVariant, UnreadableFileStopsTheLoadAndNamesTheFile) {
    TempDir dir;
    WriteFileBytes(dir.Path() / "Kvorn_1.ini", "[CONST]\r\nGAME=stored\r\n");
    fs::create_directory(dir.Path() / "Result.txt");  // there, but no file to read
    ClockedSession t;
    try {
        LoadVariant(t.session, dir.Dir());
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + dir.Dir() + "Result.txt");
    }
    // The ini file is read before Result.txt and a failed load is not rolled back, so the form
    // already shows the stored game when the error arrives.
    EXPECT_EQ(t.form.Edit2().Text(), "stored");
}

TEST(SaveVariant, WritesTheKeysInTheirOrderAndTheThreeTexts) {
    TempDir dir;
    ClockedSession t;
    // Gives the fields not set below known values, which the expected files depend on.
    LoadVariant(t.session, dir.Dir());  // the defaults
    MainForm& f = t.form;
    f.EditSize().SetText(" 12 ");
    f.EditRes().SetText("abc");  // nothing is validated on saving
    f.SEPlanet().SetText("007");
    f.CheckBox2().SetChecked(true);
    f.Memo1().SetLines({"table", ""});
    f.MemoNote().SetLines({Cp1251("Заметка"), ""});
    SaveVariant(t.session, dir.Dir());
    EXPECT_TRUE(TreeMatches(DataPath("variants/save_variant/expected"), dir.Path()));
    // Saving also refreshes the label, which the load had left at "...", with the session's fixed
    // time.
    EXPECT_EQ(f.LabelDateCalc().Text(), std::string("Date of Calculating=") + test::FixedNowText);
}

// The numeric edits hold text such as "1e3" and "x", which must come back unchanged. The spin
// values are already in plain form; one like 007 would return as 7 and break the comparison.
TEST(SaveVariant, RoundTripKeepsEveryControl) {
    TempDir dir;
    ClockedSession a;
    MainForm& f = a.form;
    f.Edit2().SetText("my game");
    f.SETurn().SetText("17");
    f.SEPlanet().SetText("-4");
    f.EditNameP().SetText(Cp1251("Мирдона"));
    f.SEVar().SetText("3");
    f.EditSize().SetText("2000.5");
    f.EditRes().SetText("0.5");
    f.EditPop().SetText("12");
    f.EditCOL().SetText("1e3");
    f.EditIND().SetText("-1");
    f.EditCAP().SetText("x");
    f.CheckBox1().SetChecked(true);
    f.Memo2().SetLines({"ON 1 COL = 2", "", "\tTab"});
    f.Memo1().SetLines({"row"});
    f.MemoNote().SetLines({"", "n"});
    SaveVariant(a.session, dir.Dir());

    // A second session starts without the values set above, so what it shows after the load must
    // come from the files.
    ClockedSession b;
    LoadVariant(b.session, dir.Dir());
    EXPECT_EQ(FieldTexts(b.form), FieldTexts(f));
    EXPECT_TRUE(b.form.CheckBox1().Checked());
    EXPECT_FALSE(b.form.CheckBox2().Checked());
    EXPECT_EQ(b.form.Label10().Text(),
              "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |%POP |%IND |");
    EXPECT_EQ(b.form.Memo2().Lines(), f.Memo2().Lines());
    EXPECT_EQ(b.form.Memo1().Lines(), f.Memo1().Lines());
    EXPECT_EQ(b.form.MemoNote().Lines(), f.MemoNote().Lines());
}

TEST(SaveVariant, MissingDirectoryFailsAtTheFirstKeyAndWritesNothing) {
    TempDir root;
    ClockedSession t;
    // The trailing separator matters: file names are appended directly to the directory, as the
    // expected message shows.
    const std::string dir = root.Dir() + "gone/";
    try {
        SaveVariant(t.session, dir);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + dir + "Kvorn_1.ini");
    }
    EXPECT_TRUE(ReadTree(root.Path()).empty());
    // This session never loaded a variant, so the label still has its initial text, without the
    // "Date of Calculating=" prefix. A failed save must not put a date there.
    EXPECT_EQ(t.form.LabelDateCalc().Text(), "...");
}

// A save is one set: a file that cannot be written stops the save before any file changes.
TEST(SaveVariant, TextFileThatCannotBeCreatedLeavesEveryFileAsItWas) {
    TempDir dir;
    // A directory with an entry inside stands where the script file belongs, so no file can be
    // created or renamed onto that name.
    fs::create_directories(dir.Path() / "COL_CAP.txt" / "in the way");
    ClockedSession t;
    try {
        SaveVariant(t.session, dir.Dir());
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + dir.Dir() + "COL_CAP.txt");
    }
    EXPECT_FALSE(fs::exists(dir.Path() / "Kvorn_1.ini"));
    EXPECT_FALSE(fs::exists(dir.Path() / "NOTE.txt"));
    EXPECT_FALSE(fs::exists(dir.Path() / "Result.txt"));
    // ReadTree counts files, not directories: the two directories made above still exist, yet the
    // expected size is 0.
    EXPECT_EQ(ReadTree(dir.Path()).size(), 0u) << "no temporary file left";
    EXPECT_EQ(t.form.LabelDateCalc().Text(), "...");
}

TEST(SelectVariantDir, TakesTheListsDirectoryTrimmedWithATrailingSeparator) {
    TempDir root;
    const std::string var = root.Dir() + "games/var";
    fs::create_directories(var);
    WriteFileBytes(fs::path(var) / "Kvorn_1.ini", "[CONST]\r\nGAME=g\r\n");
    // The first three fields script the dialog: whether it is confirmed, whether a list entry is
    // highlighted, and the list's directory. The last two are the expected return value and
    // SelectedDir. A directory is chosen when the dialog is both confirmed and highlighted;
    // otherwise SelectedDir ends up empty.
    struct Case {
        bool answer;
        bool highlighted;
        std::string current;
        bool chosen;
        std::string selected;
    };
    // In the second row " var/ " loses its outer spaces and keeps its single separator, giving the
    // same result as plain var in the first row.
    const Case cases[] = {
        {true, true, var, true, var + "/"},
        {true, true, " " + var + "/ ", true, var + "/"},
        // The home directory, which holds no variant here.
        {true, true, "/", true, "/"},
        {true, false, var, false, ""},
        {false, true, var, false, ""},
    };
    for (const Case& c : cases) {
        ClockedSession t;
        // Makes the "/" row the home directory, which may be chosen even without a variant in it.
        t.session.State.HomeDir = "/";
        auto& dialog = t.form.VariantDialogInMemory();
        // A leftover from an earlier choice, which the rows that choose nothing must see cleared.
        dialog.SelectedDir = "/stale/";
        dialog.Answer = c.answer;
        dialog.Highlighted = c.highlighted;
        dialog.Current = c.current;
        EXPECT_EQ(SelectVariantDir(t.session), c.chosen) << c.current;
        EXPECT_EQ(dialog.SelectedDir, c.selected) << c.current;
        EXPECT_EQ(dialog.Shown, 1);
        EXPECT_TRUE(t.platform.Messages.empty());
    }
}

// A directory without a variant is not opened from the dialog: the defaults it would load
// would at once be saved over the home directory's variant. The dialog says so and stays
// open; the window, the home directory and VariantDir stay as they were.
TEST(SelectVariantDir, ADirectoryWithoutAVariantKeepsTheDialogOpen) {
    struct Case {
        const char* name;
        const char* file;  // the one file the directory holds, if any
    };
    // None of the three text files makes a directory a variant by itself.
    for (const Case& c : {Case{"Empty", nullptr}, Case{"OnlyANote", "NOTE.txt"},
                          Case{"OnlyATable", "Result.txt"}, Case{"OnlyAScript", "COL_CAP.txt"}}) {
        SCOPED_TRACE(c.name);
        test::Sandbox box;
        test::CopyTree(DataPath("variants/calculate_autosave_planet_number/input"), box.Home());
        ClockedSession t;
        t.session.State.HomeDir = box.HomeDir();
        LoadVariant(t.session, box.HomeDir());
        t.session.State.VariantDir = "/kept/";
        const fs::path empty = box.Root() / "empty";
        fs::create_directory(empty);
        if (c.file) WriteFileBytes(empty / c.file, "text\r\n");
        // Taken after all the setup, so any difference later is the work of the click.
        const auto before = ReadTree(box.Root());
        auto& dialog = t.form.VariantDialogInMemory();
        dialog.Answer = true;
        dialog.Current = empty;

        SpeedButton2Click(t.session);

        EXPECT_EQ(dialog.Refused, 1);
        EXPECT_EQ(t.platform.Messages, std::vector<std::string>{NoVariantMessage()});
        EXPECT_EQ(dialog.SelectedDir, "");
        EXPECT_EQ(t.session.State.VariantDir, "/kept/");
        EXPECT_EQ(t.form.Edit2().Text(), "game1");
        EXPECT_EQ(ReadTree(box.Root()), before);
    }
}

// Starts with a stored variant in the home directory, already loaded into the form, and a dialog
// that will be confirmed. The files must be copied before LoadVariant runs, or the form would hold
// the defaults. A test sets the dialog's Current before the click.
struct OpenFixture {
    OpenFixture() {
        test::CopyTree(DataPath("variants/calculate_autosave_planet_number/input"), box.Home());
        t.session.State.HomeDir = box.HomeDir();
        LoadVariant(t.session, box.HomeDir());
        dialog().Answer = true;
    }
    MemoryVariantDialog& dialog() { return t.form.VariantDialogInMemory(); }
    test::Sandbox box;
    ClockedSession t;
};

TEST(OpenVariantButton, HomeDirectoryReloadsAndSavesNothing) {
    OpenFixture o;
    const auto before = ReadTree(o.box.Root());
    o.t.session.State.VariantDir = "/somewhere/";
    o.t.form.Edit2().SetText("edited");
    o.dialog().Current = o.box.Home().string();  // without the separator
    SpeedButton2Click(o.t.session);
    // An empty VariantDir stands for the home directory, so the old path must go.
    EXPECT_TRUE(o.t.session.State.VariantDir.empty());
    EXPECT_EQ(o.t.form.Edit2().Text(), "game1");
    // The stored date, not the session's fixed time, shows that the reload was not followed by a
    // save.
    EXPECT_EQ(o.t.form.LabelDateCalc().Text(), "Date of Calculating=01.01.2026 9:00:00");
    EXPECT_EQ(ReadTree(o.box.Root()), before);
}

TEST(OpenVariantButton, OtherDirectoryIsLoadedAndCopiedHome) {
    OpenFixture o;
    TempDir other;
    WriteFileBytes(other.Path() / "Kvorn_1.ini",
                   "[CONST]\r\nGAME=other\r\nPLANET=3\r\nDateOfCalc=02.02.2020\r\n");
    WriteFileBytes(other.Path() / "NOTE.txt", "other note\r\n");
    WriteFileBytes(other.Path() / "COL_CAP.txt", "ON 1 COL = 1\r\n");
    WriteFileBytes(other.Path() / "Result.txt", "other table\r\n");
    o.dialog().Current = other.Path().string();
    SpeedButton2Click(o.t.session);

    EXPECT_EQ(o.t.session.State.VariantDir, other.Dir());
    EXPECT_EQ(o.t.form.Edit2().Text(), "other");
    EXPECT_EQ(o.t.form.SEPlanet().Text(), "3");
    for (const char* name : {"NOTE.txt", "COL_CAP.txt", "Result.txt"}) {
        EXPECT_EQ(ReadFileBytes(o.box.Home() / name), ReadFileBytes(other.Path() / name)) << name;
    }
    const std::string homeIni = o.box.HomeDir() + "Kvorn_1.ini";
    EXPECT_EQ(IniReadString(homeIni, "CONST", "GAME", ""), "other");
    // The other ini file has no PLANET_NAME, yet the home file gets the default. The home ini is
    // written from the loaded form, not copied from the other file.
    EXPECT_EQ(IniReadString(homeIni, "CONST", "PLANET_NAME", ""), "None");
    // The date is the time of this save, in the file and in the window.
    EXPECT_EQ(IniReadString(homeIni, "CONST", "DateOfCalc", ""), test::FixedNowText);
    EXPECT_EQ(o.t.form.LabelDateCalc().Text(),
              std::string("Date of Calculating=") + test::FixedNowText);
    // The program-wide sections of the home file are left alone.
    EXPECT_EQ(IniReadString(homeIni, "COMMON", "QuitFromPrg", ""), "01.01.2026 9:30:00");
    // Opening reads the other directory only.
    EXPECT_EQ(ReadTree(other.Path()).size(), 4u);
}

TEST(OpenVariantButton, CancelChangesNothing) {
    OpenFixture o;
    const auto before = ReadTree(o.box.Root());
    o.t.session.State.VariantDir = "/kept/";
    // Overrides the fixture's confirmed answer; the directory set below must then have no effect.
    o.dialog().Answer = false;
    o.dialog().Current = "/elsewhere";
    SpeedButton2Click(o.t.session);
    EXPECT_EQ(o.t.session.State.VariantDir, "/kept/");
    EXPECT_EQ(o.t.form.Edit2().Text(), "game1");
    EXPECT_EQ(ReadTree(o.box.Root()), before);
}

}  // namespace
}  // namespace kvorn
