/*
 * Checks how the names typed into the form become a variant directory, and that no typed name
 * leads out of the home directory. The first half calls VariantDirOfFields and MakeVariantDir with
 * a made-up home: both compose the same path, but only the second writes normalised text back into
 * the fields. The second half runs a whole calculation with autosave in a real temporary home, for
 * each pairing of awkward names and home folder names, and then walks the disk.
 */
#include <gtest/gtest.h>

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
using test::Sandbox;

// The numbers are held as text because the text itself goes into the path. The expected fields are
// kept apart from the expected path, since the planet name stays as typed, apart from trimming,
// while its directory is cleaned.
struct DirCase {
    const char* name;
    const char* game;
    const char* planetNumber;
    const char* planetName;
    const char* variant;
    const char* expectedPath;  // below the home directory
    const char* expectedGame;
    const char* expectedPlanetName;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of DirCase.
// Failure output then shows the case name instead of raw pointers.
void PrintTo(const DirCase& c, std::ostream* os) { *os << c.name; }

class MakeVariantDirTest : public testing::TestWithParam<DirCase> {};

TEST_P(MakeVariantDirTest, ComposesThePathAndNormalisesTheFields) {
    const DirCase& c = GetParam();
    ClockedSession t;
    // The path is appended to this text as it stands, so the trailing slash has to be there.
    t.session.State.HomeDir = "/calc/";
    MainForm& f = t.form;
    f.Edit2().SetText(c.game);
    f.SEPlanet().SetText(c.planetNumber);
    f.EditNameP().SetText(c.planetName);
    f.SEVar().SetText(c.variant);
    // The same path without touching a field, for the window's comparison of variants.
    EXPECT_EQ(VariantDirOfFields(t.session), std::string("/calc/") + c.expectedPath);
    // These four checks must come before MakeVariantDir, which rewrites the fields and would hide
    // a change made by the call above.
    EXPECT_EQ(f.Edit2().Text(), c.game);
    EXPECT_EQ(f.SEPlanet().Text(), c.planetNumber);
    EXPECT_EQ(f.EditNameP().Text(), c.planetName);
    EXPECT_EQ(f.SEVar().Text(), c.variant);
    EXPECT_EQ(MakeVariantDir(t.session), std::string("/calc/") + c.expectedPath);
    EXPECT_EQ(f.Edit2().Text(), c.expectedGame);
    EXPECT_EQ(f.EditNameP().Text(), c.expectedPlanetName);
}

// A forbidden character gives one underscore each, so the nine characters of /../../.. become Var
// followed by nine underscores. The planet number is used only above zero: 12 and 007 keep their
// text, while -3, 0 and an empty field select the name. Blank names become EmptyGame and None.
// Case names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeVariantDirTest,
    testing::Values(
        DirCase{"PlanetNumber", "game1", "12", "Alpha", "1", "!game1/#12/Var1/", "game1", "Alpha"},
        DirCase{"PlanetName", "game1", "0", "Alpha", "1", "!game1/Alpha/Var1/", "game1", "Alpha"},
        DirCase{"NameKeepsItsDot", "game1", "0", " Alpha.2 ", "1", "!game1/Alpha_2/Var1/", "game1",
                "Alpha.2"},
        DirCase{"GameKeepsTheReplacement", " my:game? ", "12", "x", "1", "!my_game_/#12/Var1/",
                "my_game_", "x"},
        DirCase{"EmptyNames", "", "0", "   ", "1", "!EmptyGame/None/Var1/", "EmptyGame", "None"},
        DirCase{"NumberTextNotValue", "g", "007", "x", "1", "!g/#007/Var1/", "g", "x"},
        DirCase{"NegativeNumberUsesTheName", "g", "-3", "Beta", "2", "!g/Beta/Var2/", "g", "Beta"},
        DirCase{"EmptyVariantIsZero", "g", "12", "x", "", "!g/#12/Var0/", "g", "x"},
        DirCase{"EmptyPlanetNumberIsZero", "g", "", "Gamma", "1", "!g/Gamma/Var1/", "g", "Gamma"},
        DirCase{"DotsOfTheGame", "..", "0", "..", "1", "!__/__/Var1/", "__", ".."},
        DirCase{"SlashInNames", "a/b", "0", "c/d", "1", "!a_b/c_d/Var1/", "a_b", "c/d"},
        DirCase{"DriveLetter", "C:\\x", "0", "D:\\y", "1", "!C__x/D__y/Var1/", "C__x", "D:\\y"},
        DirCase{"Wildcards", "*?", "0", "*?", "1", "!__/__/Var1/", "__", "*?"},
        DirCase{"LeadingDash", "-rf", "0", "-x", "1", "!-rf/-x/Var1/", "-rf", "-x"},
        DirCase{"VariantTextWithAPath", "g", "0", "p", "/../../..", "!g/p/Var_________/", "g",
                "p"}),
    [](const testing::TestParamInfo<DirCase>& info) { return std::string(info.param.name); });

TEST(MakeVariantDir, EmptyNumberFieldsBecomeZeroAndTheTurnToo) {
    ClockedSession t;
    t.session.State.HomeDir = "/calc/";
    t.form.SEPlanet().SetText("");
    t.form.SETurn().SetText("");
    t.form.SEVar().SetText("");
    // Called for its effect on the fields alone. The turn is no part of the path, yet the same
    // call turns its empty text into 0.
    MakeVariantDir(t.session);
    EXPECT_EQ(t.form.SEPlanet().Text(), "0");
    EXPECT_EQ(t.form.SETurn().Text(), "0");
    EXPECT_EQ(t.form.SEVar().Text(), "0");
}

TEST(MakeVariantDir, NulByteCannotCutThePathShort) {
    ClockedSession t;
    t.session.State.HomeDir = "/calc/";
    // The explicit length keeps the bytes after the NUL, where a plain literal would end. The NUL,
    // the slash and both dots are replaced one by one, so the five characters become g and four
    // underscores.
    t.form.Edit2().SetText(std::string("g\0/..", 5));
    t.form.EditNameP().SetText(std::string("p\0x", 3));
    EXPECT_EQ(MakeVariantDir(t.session), "/calc/!g____/p_x/Var1/");
}

// Whatever a player types or pastes as names, a calculation with autosave writes into the
// home directory's tree only.
struct EscapeCase {
    const char* name;
    // These are std::string and not const char*, so that names with NUL bytes reach the form
    // whole.
    std::string game;
    std::string planetNumber;
    std::string planetName;
    std::string variant;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

// The cases in a plain home directory and in homes whose names the code page cannot hold.
struct Home {
    const char* name;
    // UTF-8 bytes, which Sandbox turns into a path.
    const char* dir;
};
void PrintTo(const Home& h, std::ostream* os) { *os << h.name; }

// Every name case runs in every home: 15 cases and 3 homes give 45 tests.
class NamesStayInsideHome : public testing::TestWithParam<std::tuple<EscapeCase, Home>> {};

TEST_P(NamesStayInsideHome, CalculationWithAutosaveWritesBelowHomeOnly) {
    const EscapeCase& c = std::get<0>(GetParam());
    Sandbox box(std::get<1>(GetParam()).dir);
    ClockedSession t;
    FormCreate(t.session, box.Executable());
    MainForm& f = t.form;
    f.EditPop().SetText("1000");
    f.Edit2().SetText(c.game);
    f.SEPlanet().SetText(c.planetNumber);
    f.EditNameP().SetText(c.planetName);
    f.SEVar().SetText(c.variant);
    f.CheckBox2().SetChecked(true);
    try {
        SpeedButton1Click(t.session);
    } catch (const PlatformError&) {
        // A name the file system refuses (too long) may fail the save; it must not escape.
    }
    // Looks one level deep only: the home directory must be the sole entry of the temporary root.
    for (const auto& entry : fs::directory_iterator(box.Root())) {
        EXPECT_EQ(entry.path().filename(), box.Home().filename())
            << "written beside the home directory";
    }
    // Links are resolved here and for each entry below, so a temporary directory that is itself
    // reached through a link does not count as an escape.
    const fs::path home = fs::canonical(box.Home());
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        const fs::path real = fs::canonical(entry.path());
        const auto rel = real.lexically_relative(home);
        // A path outside home gives a relative path that starts with two dots, or an empty one if
        // the two have no common root. The empty test must come first, because begin() of an empty
        // path cannot be dereferenced.
        EXPECT_FALSE(rel.empty() || *rel.begin() == "..") << real;
        if (entry.is_regular_file()) ++files;
    }
    // The home directory is saved before the variant, so its four files are there even if the
    // variant's name was refused. The count keeps a run that saved nothing from passing.
    EXPECT_GE(files, 4);
    // The report lies directly in the variant directory.
    const std::string report = ReportFileName(t.session);
    // A slash in the name would move the report into another directory.
    EXPECT_EQ(report.find('/'), std::string::npos) << report;
}

// The 300-letter names exceed the usual limit of 255 for one path component, which is what the
// catch above is for. The names with NUL bytes need their explicit lengths, 5 and 3, to arrive
// uncut.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamesStayInsideHome,
    testing::Combine(testing::Values(EscapeCase{"DotDot", "..", "0", "..", "1"},
                    EscapeCase{"DotDotPlanetNumber", "..", "1", "..", ".."},
                    EscapeCase{"Slashes", "a/b", "0", "../../x", "1"},
                    EscapeCase{"AbsolutePaths", "/tmp/x", "0", "/etc", "1"},
                    EscapeCase{"DriveLetters", "C:\\x", "0", "C:\\y", "1"},
                    EscapeCase{"Wildcards", "*?", "0", "*?", "1"},
                    EscapeCase{"SingleDot", ".", "0", ".", "1"},
                    EscapeCase{"LeadingDash", "-", "0", "--help", "-1"},
                    EscapeCase{"BlanksOnly", "   ", "0", "   ", "1"},
                    EscapeCase{"TabAndNewline", "\t", "0", "a\r\nb", "1"},
                    EscapeCase{"VariantWithPath", "g", "0", "p", "/../../../../x"},
                    EscapeCase{"PlanetNumberLooksHex", "g", "$1F", "p", "1"},
                    EscapeCase{"NulBytes", std::string("..\0/x", 5), "0", std::string("\0..", 3),
                               "1"},
                    EscapeCase{"TooLongForTheFileSystem", std::string(300, 'g'), "0",
                               std::string(300, 'p'), "1"},
                    EscapeCase{"CyrillicWithAPath", "\xC8\xE3\xF0\xE0/..", "0",
                               "..\\\xC0\xEB\xFC\xF4\xE0", "1"}),
                     testing::Values(Home{"InPlainHome", "home"},
                                     Home{"InHomeOutsideTheCodePage",
                                          "h\xC3\xBC \xCE\xA9\xF0\x9F\x98\x80"},
                                     Home{"InHomeWithDashAndQuotes", test::DashAndQuotes})),
    [](const auto& info) {
        // Joins both names, as in DotDotInPlainHome, since either one alone would repeat across
        // the pairings and test names must be unique.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace kvorn
