/*
 * Runs one table of starting values through three routes: the window's Calculate button, the
 * calculator in-process, and the built calculator program. Each case names the fields it overrides
 * and the way the run must end, and that ending selects the checks in both test bodies. The window
 * test types the values into live controls over an earlier saved calculation, while the calculator
 * tests write them into a settings file in a fresh directory. Both take a snapshot of the
 * directory tree just before the run, so a refused or faulted run can be shown to leave the files
 * byte for byte as they were.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "sweep_fixture.h"
#include "text/str.h"
#include "variants/variant_store.h"

// Starting values that are no numbers, or numbers the model cannot work with, through the
// Calculate button and through kvorn-calc. A text that does not convert ends the command
// before anything changes; an arithmetic fault keeps what the run wrote and saves nothing;
// every other value is calculated and saved. Nothing saved before is lost in any case.
namespace kvorn::sweep {
namespace {

// A field has two forms here: Control maps it to a window control and Key to a settings key. A new
// enumerator needs a case in both, and its key must also stand in the list in SettingsFor, or the
// calculator tests would drop the value silently.
enum class Field { Size, Res, Pop, Col, Ind, Cap, Turn, Planet, Variant };

// Returns a reference to the live control, so the caller can set its text before a run and read it
// afterwards, from the tested window or from a reread one.
TextControl& Control(MainForm& f, Field field) {
    switch (field) {
        case Field::Size:
            return f.EditSize();
        case Field::Res:
            return f.EditRes();
        case Field::Pop:
            return f.EditPop();
        case Field::Col:
            return f.EditCOL();
        case Field::Ind:
            return f.EditIND();
        case Field::Cap:
            return f.EditCAP();
        case Field::Turn:
            return f.SETurn();
        case Field::Planet:
            return f.SEPlanet();
        case Field::Variant:
            return f.SEVar();
    }
    // Reached only by a value outside the enumerators; it gives the function a return on every
    // path.
    return f.EditSize();
}

// The key a variant directory stores the field under.
const char* Key(Field field) {
    switch (field) {
        case Field::Size:
            return "SIZE";
        case Field::Res:
            return "RES";
        case Field::Pop:
            return "POP";
        case Field::Col:
            return "COL";
        case Field::Ind:
            return "IND";
        case Field::Cap:
            return "CAP";
        case Field::Turn:
            return "TURN";
        case Field::Planet:
            return "PLANET";
        case Field::Variant:
            return "VARIANT";
    }
    // The empty string equals none of the keys in SettingsFor, so such a field would override
    // nothing there.
    return "";
}

enum class Ends {
    NotANumber,  // the conversion message; nothing changed
    Fault,       // an arithmetic fault: the table so far stays, nothing is saved
    Completes,   // calculated and saved
};

// An aggregate filled by position, in the helpers below and once directly in the table, so
// reordering its members changes what those initialisers mean. The same case serves the window and
// the calculator, so its expectations have to hold for both.
struct StartingCase {
    const char* name;
    std::vector<std::pair<Field, std::string>> values;  // over Size 1000, Res 10, Pop 1000
    bool terraforming = false;
    Ends ends = Ends::Completes;
    // NotANumber: the field text that fails; Fault: the fault's message.
    std::string text;
    // Fault: table rows written before the fault (the initial row counts).
    int rows = 0;
    // Fault: whether the delivery pass ran before the fault and marked the faulty line.
    bool marked = false;
};
void PrintTo(const StartingCase& c, std::ostream* os) { *os << c.name; }

// The window test compares these messages whole; the calculator test looks for them at the end of
// the error output.
const std::string ZeroDivide = "Floating point division by zero";
const std::string Invalid = "Invalid floating point operation";
const std::string Overflow = "Floating point overflow";

// The text serves twice, as the value put in the field and as the text the error message must
// quote, so the two can't drift apart.
StartingCase Refused(const char* name, Field field, std::string text) {
    return {name, {{field, text}}, false, Ends::NotANumber, text, 0, false};
}
// Terraforming comes last and defaults to false, though the struct holds it third. It decides how
// many heading lines are subtracted before the rows are counted.
StartingCase Faults(const char* name, std::vector<std::pair<Field, std::string>> values,
                    std::string message, int rows, bool marked, bool terraforming = false) {
    return {name, std::move(values), terraforming, Ends::Fault, std::move(message), rows, marked};
}
// Terraforming is off in these cases, so their tables must close with the 57-character rule.
StartingCase Completes(const char* name, std::vector<std::pair<Field, std::string>> values) {
    return {name, std::move(values), false, Ends::Completes, "", 0, false};
}

// The message names the text as the field holds it; a NUL byte, which would end the
// message where it stands, shows as "?".
std::string NotAValidFloat(std::string text) {
    for (char& c : text) {
        if (c == '\0') c = '?';
    }
    // The text is a by-value copy, so the replacement leaves the case untouched: "10" followed by
    // a NUL is expected as '10?'.
    return "'" + text + "' is not a valid floating point value";
}

// Built once, on the first call, and shared by both instantiations below. In CyrillicLetterO the
// literal is split after \xCE because a hexadecimal escape takes in every hex digit that follows,
// and the two zeros would become part of it.
const std::vector<StartingCase>& StartingCases() {
    static const std::vector<StartingCase> cases = {
        Refused("Empty", Field::Size, ""),
        Refused("Blanks", Field::Size, "   "),
        Refused("Tab", Field::Size, "\t"),
        Refused("TabBeforeNumber", Field::Res, "\t10"),
        Refused("NumberThenTab", Field::Pop, "1000\t"),
        Refused("CommaAndPoint", Field::Size, "1,000.5"),
        Refused("TwoCommas", Field::Res, "1,5,2"),
        Refused("BeyondRange", Field::Res, "1e999"),
        Refused("NegativeBeyondRange", Field::Pop, "-1e999"),
        Refused("NanWord", Field::Pop, "nan"),
        Refused("InfWord", Field::Col, "inf"),
        Refused("NegativeInfinityWord", Field::Col, "-Infinity"),
        Refused("LoneMinus", Field::Ind, "-"),
        Refused("LonePlus", Field::Cap, "+"),
        Refused("LonePoint", Field::Size, "."),
        Refused("SignThenBlank", Field::Size, "- 5"),
        Refused("ThousandsSeparator", Field::Size, "1 000"),
        Refused("Hexadecimal", Field::Res, "0x10"),
        Refused("TwoPoints", Field::Res, "1.5.2"),
        Refused("ExponentWithoutDigits", Field::Pop, "1e"),
        Refused("ExponentSignWithoutDigits", Field::Pop, "1e+"),
        Refused("NulByte", Field::Pop, Bytes("10\0")),
        Refused("ControlByte", Field::Pop, "\x01"),
        Refused("CyrillicLetterO", Field::Size,
                "1\xCE"
                "00"),
        Refused("TenThousandDigits", Field::Size, std::string(10000, '9')),
        Refused("OnlyTheLastField", Field::Cap, "x"),
        {"FirstOfTwoBadFields",
         {{Field::Size, "a"}, {Field::Res, "b"}},
         false,
         Ends::NotANumber,
         "a",
         0,
         false},

        // The percentages of the initial row divide by the size.
        Faults("SizeZero", {{Field::Size, "0"}}, ZeroDivide, 0, false),
        Faults("SizeMinusZero", {{Field::Size, "-0"}}, ZeroDivide, 0, false),
        Faults("SizeZeroPopZero", {{Field::Size, "0"}, {Field::Pop, "0"}}, Invalid, 0, false),
        // Industry costs 5 + 1/Res; the first turn fails before its delivery pass.
        Faults("ResZero", {{Field::Res, "0"}}, ZeroDivide, 1, false),
        Faults("ResMinusZero", {{Field::Res, "-0"}}, ZeroDivide, 1, false),
        Faults("ResTooSmallToHold", {{Field::Res, "1e-999"}}, ZeroDivide, 1, false),
        // Terraforming ends with "Res<0" in turn 1; turn 2 builds industry on Res 0.
        Faults("ResZeroWithTerraforming", {{Field::Res, "0"}}, ZeroDivide, 2, true, true),
        Faults("NegativeEverythingWithTerraforming",
               {{Field::Size, "-1000"},
                {Field::Res, "-10"},
                {Field::Pop, "-1000"},
                {Field::Col, "-1"},
                {Field::Ind, "-1"},
                {Field::Cap, "-1"}},
               ZeroDivide, 2, true, true),
        // The population's growth passes the largest real in turn 1.
        Faults("AbsurdlyLarge", {{Field::Size, "1e308"}, {Field::Pop, "1.7e308"}}, Overflow, 1,
               false),

        Completes("BlanksAroundNumber", {{Field::Size, " 1000 "}}),
        Completes("PlusSign", {{Field::Size, "+1000"}}),
        // A variant saved under a decimal comma reads under the point.
        Completes("DecimalCommaOfAnotherLocale", {{Field::Res, "10,5"}, {Field::Col, "2,25"}}),
        Completes("PopMinusZero", {{Field::Pop, "-0"}}),
        Completes("NoDigitsAfterThePoint", {{Field::Res, "10."}}),
        Completes("NoDigitsBeforeThePoint", {{Field::Res, ".5"}}),
        Completes("PopTooSmallToHold", {{Field::Pop, "1e-999"}}),
        Completes("PopAboveSize", {{Field::Pop, "5000"}}),
        Completes("IndAbovePop", {{Field::Ind, "5000"}}),
        Completes("NegativeEverything", {{Field::Size, "-1000"},
                                         {Field::Res, "-10"},
                                         {Field::Pop, "-1000"},
                                         {Field::Col, "-1"},
                                         {Field::Ind, "-1"},
                                         {Field::Cap, "-1"},
                                         {Field::Turn, "-5"},
                                         {Field::Planet, "-3"},
                                         {Field::Variant, "-1"}}),
        Completes("ValuesWiderThanTheirColumns", {{Field::Size, "1e300"}}),
        Completes("StartTurnNotANumber", {{Field::Turn, "abc"}}),
        Completes("StartTurnAtTheTopOfItsRange", {{Field::Turn, "2147483647"}}),
    };
    return cases;
}

// The second line names an unknown cargo on purpose. Whether it comes back marked tells if the
// delivery pass ran, and the valid first line must stay as it is.
const std::vector<std::string> Script = {"ON 2 CAP = 10", "ON 3 GOLD = 1"};
const std::vector<std::string> MarkedScript = {
    "ON 2 CAP = 10", ";ON 3 GOLD = 1 -> Error. Unknown TypeCargo (COL or CAP)"};

std::string ClosingRule(bool terraforming) { return std::string(terraforming ? 73 : 57, '='); }

// Subtracting this from the table's length leaves the rows: 10 lines without terraforming are 9 of
// heading and 1 row.
std::size_t HeadingLines(bool terraforming) { return terraforming ? 10 : 9; }

// GoogleTest needs these names to be unique within a suite and made of ASCII letters and digits,
// which the case names must respect.
std::string StartingCaseName(const testing::TestParamInfo<StartingCase>& info) {
    return info.param.name;
}

// --- the Calculate button ---------------------------------------------------------------

class StartingValueThroughCalculateButton : public testing::TestWithParam<StartingCase> {};

TEST_P(StartingValueThroughCalculateButton, GivesTheRuleAndLosesNothing) {
    const StartingCase& c = GetParam();
    Desk d;
    // Gives the run something to lose: saved files on disk, an earlier table in the window, and
    // autosave switched on.
    d.SaveEarlierCalculation();
    MainForm& f = d.F();
    // The earlier calculation ran the same script, and a completed run leaves its faulty line
    // marked, so the unmarked text is put back first.
    f.Memo2().SetLines(Script);
    for (const auto& [field, text] : c.values) Control(f, field).SetText(text);
    f.CheckBox1().SetChecked(c.terraforming);

    // Taken after all the setup and from the root above the home directory, so a file written
    // beside the home directory shows up too.
    const Tree before = Snapshot(d.Root());
    // These are copies, not references, so they still hold the old contents once the click has
    // rewritten the window.
    const std::vector<std::string> memo1 = f.Memo1().Lines();
    const std::vector<std::string> memo3 = f.Memo3().Lines();
    const std::string label10 = f.Label10().Text();
    const std::filesystem::path variantDir = d.S().State.VariantDir;

    const std::optional<std::string> error = ErrorOf([&] { SpeedButton1Click(d.S()); });
    // Checked ahead of the switch because the flag must be down after all three endings, including
    // those that leave by an exception.
    EXPECT_FALSE(d.S().State.RunInProgress);

    switch (c.ends) {
        case Ends::NotANumber:
            EXPECT_EQ(error, NotAValidFloat(c.text));
            EXPECT_EQ(f.Memo1().Lines(), memo1);
            EXPECT_EQ(f.Memo2().Lines(), Script);
            EXPECT_EQ(f.Memo3().Lines(), memo3);
            EXPECT_EQ(f.Label10().Text(), label10);
            EXPECT_EQ(d.S().State.VariantDir, variantDir);
            EXPECT_TREE_EQ(Snapshot(d.Root()), before);
            break;
        case Ends::Fault: {
            EXPECT_EQ(error, c.text);
            const auto& lines = f.Memo1().Lines();
            // Guards the unsigned subtraction below, which would wrap round to a huge count if the
            // table were shorter than its heading.
            ASSERT_GE(lines.size(), HeadingLines(c.terraforming));
            // The earlier calculation ran at EarlierNow, so this date shows that the table belongs
            // to the faulted run.
            EXPECT_EQ(lines.front(), std::string("Date : ") + LaterNow);
            EXPECT_EQ(lines.size() - HeadingLines(c.terraforming),
                      static_cast<std::size_t>(c.rows));
            EXPECT_EQ(f.Memo2().Lines(), c.marked ? MarkedScript : Script);
            EXPECT_EQ(f.Memo3().Lines(), memo3) << "no report after a fault";
            EXPECT_TREE_EQ(Snapshot(d.Root()), before);
            break;
        }
        case Ends::Completes: {
            ASSERT_EQ(error, std::nullopt);
            const auto& lines = f.Memo1().Lines();
            // Stops the test before the index below could pass the front. More than 9 + 5 lines
            // means the heading, the closing rule with the four footer lines after it, and at
            // least one row.
            ASSERT_GT(lines.size(), HeadingLines(c.terraforming) + 5);
            EXPECT_EQ(lines[lines.size() - 5], ClosingRule(c.terraforming)) << "then the footer";
            EXPECT_EQ(f.Memo2().Lines(), MarkedScript);
            // What was saved reads back as the window shows it.
            const std::string home = d.HomeDir();
            EXPECT_EQ(ReadFileBytes(home + "Result.txt"), AsFile(lines));
            EXPECT_EQ(ReadFileBytes(home + "COL_CAP.txt"), AsFile(MarkedScript));
            test::TestSession reread;
            LoadVariant(reread.session, home);
            // Texts are stored without their blanks; the number fields load as numbers.
            for (const auto& [field, text] : c.values) {
                TextControl& loaded = Control(reread.form, field);
                TextControl& shown = Control(f, field);
                // A spin control is compared by its value because its text may be no number, as
                // with "abc" for the start turn; the others are compared as text, so " 1000 " must
                // load as "1000".
                if (auto* spin = dynamic_cast<SpinEdit*>(&shown)) {
                    EXPECT_EQ(dynamic_cast<SpinEdit&>(loaded).Value(), spin->Value()) << Key(field);
                } else {
                    EXPECT_EQ(loaded.Text(), TrimmedCopy(shown.Text())) << Key(field);
                }
            }
            EXPECT_EQ(reread.form.Memo1().Lines(), lines);
            // The file name is appended directly, so VariantDir has to end with a separator.
            const std::string report = d.S().State.VariantDir.string() + ReportFileName(d.S());
            EXPECT_EQ(ReadFileBytes(report), AsFile(f.Memo3().Lines()));
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sweep, StartingValueThroughCalculateButton,
                         testing::ValuesIn(StartingCases()), StartingCaseName);

// --- kvorn-calc ---------------------------------------------------------------------------

// A variant directory holding the case's values as a player's file would.
std::string SettingsFor(const StartingCase& c) {
    // The defaults mirror the base values the cases are written over. A vector keeps the keys in
    // this order in the file.
    std::vector<std::pair<std::string, std::string>> keys = {
        {"GAME", "game1"}, {"TURN", "0"},    {"PLANET", "0"}, {"PLANET_NAME", "None"},
        {"VARIANT", "1"},  {"SIZE", "1000"}, {"RES", "10"},   {"POP", "1000"},
        {"COL", "0"},      {"IND", "0"},     {"CAP", "0"},
    };
    // Replaces the default in place, so {Res, "0"} turns RES=10 into RES=0 and each key still
    // appears once.
    for (const auto& [field, text] : c.values) {
        for (auto& [key, value] : keys) {
            if (key == Key(field)) value = text;
        }
    }
    std::string ini = "[CONST]\r\n";
    for (const auto& [key, value] : keys) ini += key + "=" + value + "\r\n";
    ini += "[CONDITIONS]\r\nYesTerraforming=" + std::string(c.terraforming ? "1" : "0") + "\r\n";
    return ini;
}

using Runner = Outcome (*)(const std::vector<std::string>&);

// The runner is the only difference between the two calculator tests, so both are held to the same
// output, exit code and files.
void CheckCalculator(const StartingCase& c, Runner run) {
    TempDir dir;
    WriteFileBytes(dir.Path() / "Kvorn_1.ini", SettingsFor(c));
    WriteFileBytes(dir.Path() / "COL_CAP.txt", AsFile(Script));
    WriteFileBytes(dir.Path() / "NOTE.txt", AsFile({"stored note"}));
    const Tree before = Snapshot(dir.Path());

    const Outcome o = run({"--save", dir.Path().string()});
    switch (c.ends) {
        case Ends::NotANumber:
            // The settings file gives the value without its blanks, and at most 2047
            // characters of it.
            EXPECT_EQ(o.exitCode, 1);
            EXPECT_EQ(o.out, "");
            // Trimming comes before the cut: three blanks are quoted as '', and 10,000 nines as
            // the first 2047.
            EXPECT_EQ(o.err,
                      "kvorn-calc: " + NotAValidFloat(TrimmedCopy(c.text).substr(0, 2047)) + "\n");
            EXPECT_TREE_EQ(Snapshot(dir.Path()), before);
            break;
        case Ends::Fault:
            EXPECT_EQ(o.exitCode, 1);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            EXPECT_EQ(o.out.rfind("Date : ", 0), 0u) << "the table so far is printed";
            EXPECT_TRUE(EndsWith(o.err, c.text + "\n")) << o.err;
            EXPECT_TREE_EQ(Snapshot(dir.Path()), before);
            break;
        case Ends::Completes: {
            EXPECT_EQ(o.exitCode, 0) << o.err;
            // The line breaks on both sides make the rule match as a whole line; without them 57
            // signs would also be found inside a longer rule.
            EXPECT_NE(o.out.find("\n" + ClosingRule(c.terraforming) + "\n"), std::string::npos);
            // A faulty script line is reported by its number in the script but does not fail the
            // run, so the exit code is still 0.
            EXPECT_EQ(o.err, "kvorn-calc: line 2: Error. Unknown TypeCargo (COL or CAP)\n");
            EXPECT_EQ(ReadFileBytes(dir.Path() / "COL_CAP.txt"), AsFile(MarkedScript));
            EXPECT_NE(ReadFileBytes(dir.Path() / "Kvorn_1.ini"), before.at("Kvorn_1.ini"));
            // The report is named after the planet and game that SettingsFor writes, None and
            // game1.
            EXPECT_TRUE(fs::exists(dir.Path() / "None(game1).txt"));
            break;
        }
    }
}

class StartingValueThroughCalculator : public testing::TestWithParam<StartingCase> {};

TEST_P(StartingValueThroughCalculator, InProcess) { CheckCalculator(GetParam(), RunCalcInProcess); }

// Repeats the in-process checks on the real executable, which adds the shell's quoting of the
// arguments and the process's own output streams and exit code.
TEST_P(StartingValueThroughCalculator, AsTheBuiltProgram) {
    CheckCalculator(GetParam(), RunCalcProgram);
}

INSTANTIATE_TEST_SUITE_P(Sweep, StartingValueThroughCalculator, testing::ValuesIn(StartingCases()),
                         StartingCaseName);

}  // namespace
}  // namespace kvorn::sweep
