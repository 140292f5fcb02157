#include "calculation/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "encoding/platform_error.h"
#include "golden_tree.h"
#include "sandbox.h"
#include "variants/program_settings.h"
#include "variants/saved_calculation.h"
#include "variants/variant_store.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::ClockedSession;
using test::DataPath;
using test::ReadFileBytes;
using test::ReadTree;
using test::Sandbox;
using test::TreeMatches;

// The stored variant of the calculation scenarios: planet 12 of game1 from turn 5, a script
// with a comment, switches, deliveries, blank and faulty lines, a Cyrillic note.
constexpr const char* StoredVariant = "variants/calculate_autosave_planet_number/input";

// Starts the program in its constructor: the input tree is copied first because FormCreate loads
// it. A null input leaves the home directory empty, which is a first start with defaults. The
// members are built in declaration order, so the directory exists before the session and outlives
// it.
struct StartedProgram {
    explicit StartedProgram(const char* input = StoredVariant, const char* home = "home")
        : box(home) {
        if (input) test::CopyTree(DataPath(input), box.Home());
        FormCreate(t.session, box.Executable());
    }
    // The save dialog's next answer: yes, into `file`.
    void AnswerSaveDialog(const fs::path& file) {
        auto& dialog = t.form.SaveDialogInMemory();
        dialog.Answer = true;
        dialog.NextFileName = file.string();
    }
    Sandbox box;
    ClockedSession t;
};

TEST(CalculateButton, WithAutosaveWritesHomeAndVariantDirectoryAndReport) {
    StartedProgram p;
    SpeedButton1Click(p.t.session);
    EXPECT_TRUE(
        TreeMatches(DataPath("variants/calculate_autosave_planet_number/expected"), p.box.Root()));
    // The path is made of the game name, the planet number and the variant number; with planet
    // number 0 the planet's name would take the place of #12.
    EXPECT_EQ(p.t.session.State.VariantDir, p.box.HomeDir() + "!game1/#12/Var1/");
    // The session's clock is fixed, so the label and the stored files come out the same on every
    // run.
    EXPECT_EQ(p.t.form.LabelDateCalc().Text(),
              std::string("Date of Calculating=") + test::FixedNowText);
}

// The same files, byte for byte, in home directories whose names the code page cannot hold.
TEST(CalculateButton, WritesTheSameFilesInAHomeOfAnyName) {
    for (const std::string& home : {std::string("h\xC3\xBC \xCE\xA9\xF0\x9F\x98\x80"),
                                    std::string(test::DashAndQuotes) + " \xD0\x96"}) {
        StartedProgram p(StoredVariant, home.c_str());
        SpeedButton1Click(p.t.session);
        // Only the tree below home is compared, since the folder itself is not called home here,
        // as it is in the expected data.
        EXPECT_TRUE(TreeMatches(DataPath("variants/calculate_autosave_planet_number/expected/home"),
                                p.box.Home()))
            << home;
        // Appending an empty path adds the trailing separator that VariantDir carries.
        EXPECT_EQ(p.t.session.State.VariantDir, p.box.Home() / "!game1" / "#12" / "Var1" / "");
    }
}

TEST(CalculateButton, NormalisesNamesIntoTheVariantPathAndTheReportName) {
    StartedProgram p(nullptr);  // first start: the defaults and the five script lines
    MainForm& f = p.t.form;
    f.Edit2().SetText(" my:game? ");
    f.EditNameP().SetText(" Alpha.2 ");
    f.EditPop().SetText("1000");
    f.SEVar().SetText("");
    f.CheckBox1().SetChecked(true);
    f.CheckBox2().SetChecked(true);
    f.MemoNote().SetLines({"note line"});
    SpeedButton1Click(p.t.session);
    // The two names are treated differently. The game name is trimmed, its colon and question mark
    // become underscores, and the result goes back into the field. The planet name is only trimmed
    // in its field, and the dot turns into an underscore just for the path: Alpha.2 is shown,
    // Alpha_2 is the directory.
    EXPECT_EQ(f.Edit2().Text(), "my_game_");
    EXPECT_EQ(f.EditNameP().Text(), "Alpha.2");
    EXPECT_EQ(f.SEVar().Text(), "0");
    EXPECT_EQ(p.t.session.State.VariantDir, p.box.HomeDir() + "!my_game_/Alpha_2/Var0/");
    EXPECT_TRUE(
        TreeMatches(DataPath("variants/calculate_autosave_planet_name/expected"), p.box.Root()));
}

TEST(CalculateButton, WithoutAutosaveSavesOnlyTheHomeDirectory) {
    StartedProgram p;
    p.t.form.CheckBox2().SetChecked(false);
    SpeedButton1Click(p.t.session);
    const auto files = ReadTree(p.box.Root());
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"home/COL_CAP.txt", "home/Kvorn_1.ini",
                                               "home/NOTE.txt", "home/Result.txt"}));
    // VariantDir is known all the same: the exit saves into it once autosave is ticked.
    EXPECT_EQ(p.t.session.State.VariantDir, p.box.HomeDir() + "!game1/#12/Var1/");
}

TEST(CalculateButton, TwoRunsLeaveOneTableWithOneFooter) {
    StartedProgram p;
    SpeedButton1Click(p.t.session);
    const std::vector<std::string> first = p.t.form.Memo1().Lines();
    SpeedButton1Click(p.t.session);
    const auto& lines = p.t.form.Memo1().Lines();
    // Counted on its own because the comparison below cannot see a footer doubled in both runs.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(build_info::CopyRight)), 1);
    // The second run must start from an emptied table; appended lines would make the list longer
    // than the first.
    EXPECT_EQ(lines, first);
}

TEST(CalculateButton, FailedRunSavesNothing) {
    struct Case {
        const char* name;
        const char* size;
        const char* message;
    };
    // The first size holds a capital letter O, not a zero, and fails when the field is read. The
    // second is a valid number and fails only when it is used as a divisor.
    for (const Case& c :
         {Case{"not a number", "1O00", "'1O00' is not a valid floating point value"},
          Case{"size zero", "0", "Floating point division by zero"}}) {
        SCOPED_TRACE(c.name);
        StartedProgram p;
        // Taken after the start and before the click, so equality shows that the failed run wrote
        // to neither the home nor a variant directory.
        const auto before = ReadTree(p.box.Root());
        p.t.form.EditSize().SetText(c.size);
        const std::vector<std::string> memo3 = p.t.form.Memo3().Lines();
        try {
            SpeedButton1Click(p.t.session);
            ADD_FAILURE() << "no error";
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(ReadTree(p.box.Root()), before);
        EXPECT_EQ(p.t.form.Memo3().Lines(), memo3);
        // The directory stays unset because the error ends the handler before the save steps; a
        // later exit therefore finds no variant to save into.
        EXPECT_TRUE(p.t.session.State.VariantDir.empty());
    }
}

TEST(CalculateButton, VariantDirectoryThatCannotBeMadeFailsAtItsSettingsFile) {
    StartedProgram p;
    // A plain file blocks the first level of the variant path, so none of the levels below can be
    // made. The error names the settings file because it is the first file of the set.
    test::WriteFileBytes(p.box.Home() / "!game1", "a file where the game directory belongs");
    try {
        SpeedButton1Click(p.t.session);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " +
                      (p.box.Home() / "!game1" / "#12" / "Var1" / "Kvorn_1.ini").string());
    }
    // The home directory was saved before the failing step.
    EXPECT_EQ(ReadFileBytes(p.box.Home() / "Result.txt"),
              test::ExpandBuildSettings(ReadFileBytes(
                  DataPath("variants/calculate_autosave_planet_number/expected/home/Result.txt"))));
}

TEST(SaveResultsButton, ReportOfTheCalculationHasNoFooterOfItsOwn) {
    StartedProgram p;
    // The calculation has already ended the table in Memo1 with the footer, so the report must
    // take it from there and not add a second one.
    SpeedButton1Click(p.t.session);
    test::TempDir out;
    p.AnswerSaveDialog(out.Path() / "plan.txt");
    SpeedButton3Click(p.t.session);
    EXPECT_TRUE(TreeMatches(DataPath("variants/save_as_after_calculation/expected"), out.Path()));
    // Saving again without a new calculation writes the same text.
    const std::string first = ReadFileBytes(out.Path() / "plan.txt");
    // The second save has to replace the file. Appending to it, or adding to the table while
    // saving, would make the text differ from the first.
    SpeedButton3Click(p.t.session);
    EXPECT_EQ(ReadFileBytes(out.Path() / "plan.txt"), first);
}

TEST(SaveResultsButton, ReportOfALoadedVariantHoldsTheStoredTable) {
    StartedProgram p;
    test::TempDir out;
    p.AnswerSaveDialog(out.Path() / "loaded.txt");
    // No calculation has run, so the table in the report is the one FormCreate loaded from the
    // stored variant.
    SpeedButton3Click(p.t.session);
    EXPECT_TRUE(TreeMatches(DataPath("variants/save_as_after_load/expected"), out.Path()));
}

TEST(SaveResultsButton, EmptyScriptGivesNoScriptBlock) {
    StartedProgram p;
    MainForm& f = p.t.form;
    f.Memo1().SetLines({"table"});
    f.Memo2().Clear();
    f.MemoNote().SetLines({"n1", ""});
    test::TempDir out;
    p.AnswerSaveDialog(out.Path() / "r.txt");
    SpeedButton3Click(p.t.session);
    // The layout is table, blank line, script block, blank line, note. Without a script the two
    // blank lines meet, and the note's own empty last line is kept, which gives the extra line
    // break at the end.
    EXPECT_EQ(ReadFileBytes(out.Path() / "r.txt"),
              "table\r\n\r\n\r\n________NOTE________\r\nn1\r\n\r\n");
}

TEST(SaveResultsButton, ScriptOfBlankLinesGivesTheHeadingAndTwoRules) {
    StartedProgram p;
    MainForm& f = p.t.form;
    f.Memo1().SetLines({"table"});
    // The block depends on the number of script lines, not on their content. Two blank lines are
    // enough to open it, yet neither is printed, so its two rules stand directly under each other.
    // The cleared note still gets its heading.
    f.Memo2().SetLines({"", "   "});
    f.MemoNote().Clear();
    test::TempDir out;
    p.AnswerSaveDialog(out.Path() / "r.txt");
    SpeedButton3Click(p.t.session);
    EXPECT_EQ(ReadFileBytes(out.Path() / "r.txt"),
              "table\r\n\r\n     GRAPHIC (COL,CAP)\r\n---------------------------\r\n"
              "---------------------------\r\n\r\n________NOTE________\r\n");
}

TEST(SaveResultsButton, OpensInTheVariantsDirectoryWithTheReportsNameAndCancelChangesNothing) {
    StartedProgram p;
    auto& dialog = p.t.form.SaveDialogInMemory();
    MainForm& f = p.t.form;
    f.Edit2().SetText("g");
    f.SEPlanet().SetValue(7);

    const std::vector<std::string> memo3 = f.Memo3().Lines();
    dialog.Answer = false;
    SpeedButton3Click(p.t.session);
    EXPECT_EQ(dialog.Shown, 1);
    // No variant directory yet: the home directory, with the report's own name.
    EXPECT_EQ(dialog.InitialDir(), p.box.HomeDir());
    EXPECT_EQ(dialog.ProposedName, "#7(g).txt");
    EXPECT_EQ(f.Memo3().Lines(), memo3);

    // Known but not made (autosave off): still the home directory.
    p.t.session.State.VariantDir = p.box.HomeDir() + "!g/#7/Var1/";
    // VariantDir alone is not enough: the dialog starts there only if the directory exists on
    // disk, which the next step shows by creating it.
    SpeedButton3Click(p.t.session);
    EXPECT_EQ(dialog.InitialDir(), p.box.HomeDir());

    std::filesystem::create_directories(p.t.session.State.VariantDir);
    SpeedButton3Click(p.t.session);
    EXPECT_EQ(dialog.InitialDir(), p.t.session.State.VariantDir);
    EXPECT_EQ(dialog.ProposedName, "#7(g).txt");

    // Before this run's first calculation, a variant that an earlier run stored for the
    // fields as they are (the one loaded at start): its directory.
    const std::filesystem::path stored = VariantDirOfFields(p.t.session);
    // With VariantDir empty again, the directory can only be found through the name fields, so the
    // one created here is the path worked out from them.
    p.t.session.State.VariantDir.clear();
    std::filesystem::create_directories(stored);
    SpeedButton3Click(p.t.session);
    EXPECT_EQ(dialog.InitialDir(), stored);
    // The function gives the same answer as the button without showing a dialog.
    EXPECT_EQ(SaveDialogDirectory(p.t.session), stored);
}

TEST(SaveResultsButton, FileThatCannotBeCreatedIsReported) {
    StartedProgram p;
    // The parent directory does not exist. Saving a report does not create it, and the error
    // repeats the chosen path unchanged.
    const std::string file = p.box.HomeDir() + "missing/r.txt";
    p.AnswerSaveDialog(file);
    try {
        SpeedButton3Click(p.t.session);
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + file);
    }
}

TEST(ReportFileName, PlanetNumberOrCleanedPlanetName) {
    struct Case {
        const char* planetNumber;
        const char* planetName;
        const char* expected;
    };
    // A planet number above zero wins and is used as typed, so 007 stays #007. Zero and negative
    // numbers fall back to the name, in which each forbidden character and each dot becomes one
    // underscore: two dots give two underscores.
    const Case cases[] = {
        {"12", "Alpha", "#12(game1).txt"},      {"0", "Alpha", "Alpha(game1).txt"},
        {"0", "Alpha.b", "Alpha_b(game1).txt"}, {"0", "None", "None(game1).txt"},
        {"007", "Alpha", "#007(game1).txt"},    {"-1", "a/b\\c:d?e*", "a_b_c_d_e_(game1).txt"},
        {"0", "..", "__(game1).txt"},
    };
    for (const Case& c : cases) {
        ClockedSession t;
        t.form.SEPlanet().SetText(c.planetNumber);
        t.form.EditNameP().SetText(c.planetName);
        EXPECT_EQ(ReportFileName(t.session), c.expected) << c.planetNumber << " " << c.planetName;
    }
}

TEST(FooterLines, EmptyLineThenTheBuildSettings) {
    EXPECT_EQ(FooterLines(),
              (std::vector<std::string>{"", build_info::CopyRight, build_info::HomePages,
                                        std::string("e-mail: ") + build_info::EMail}));
}

TEST(Commands, DoNotTakeEffectWhileARunIsInProgress) {
    StartedProgram p;
    MainForm& f = p.t.form;
    auto& saveDialog = p.t.form.SaveDialogInMemory();
    auto& variantDialog = p.t.form.VariantDialogInMemory();
    // Both dialogs are set to say yes, so a command that got through during the run would show a
    // dialog or leave never.txt behind.
    saveDialog.Answer = true;
    saveDialog.NextFileName = p.box.HomeDir() + "never.txt";
    variantDialog.Answer = true;
    variantDialog.Current = p.box.HomeDir();
    int passes = 0;
    std::vector<std::string> tableDuringRun;
    p.t.platform.OnProcessEvents = [&] {
        // Acts on the third pass only, when the run is well under way. The counter moves on before
        // the nested clicks, so passes they might cause would not start the block again.
        if (++passes != 3) return;
        tableDuringRun = f.Memo1().Lines();
        SpeedButton1Click(p.t.session);
        SpeedButton2Click(p.t.session);
        SpeedButton3Click(p.t.session);
        EXPECT_EQ(f.Memo1().Lines(), tableDuringRun);
    };
    SpeedButton1Click(p.t.session);
    // Without a third pass the nested clicks would not have happened, and the checks below would
    // hold for no reason.
    EXPECT_GE(passes, 3);
    EXPECT_EQ(saveDialog.Shown, 0);
    EXPECT_EQ(variantDialog.Shown, 0);
    EXPECT_FALSE(fs::exists(p.box.Home() / "never.txt"));
    EXPECT_FALSE(p.t.session.State.RunInProgress);
    // The interrupted run itself went on to the end and saved.
    EXPECT_TRUE(
        TreeMatches(DataPath("variants/calculate_autosave_planet_number/expected"), p.box.Root()));
}

}  // namespace
}  // namespace kvorn
