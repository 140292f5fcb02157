/*
 * Runs the whole calculation on a test session and checks what it leaves behind. The tests set
 * fields of the form, call RunCalculation and read the outcome from Memo1, which takes the result
 * table, from Memo2, where faulty script lines are marked, and from the session's state. A
 * finished table is a heading block, a row for the start turn, a row for each turn played and a
 * closing rule; a fault cuts it short. An event pass precedes each turn, and some tests hook it to
 * act in the middle of a run.
 */
#include "calculation/calculation_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "encoding/platform_error.h"
#include "form/form1_handlers.h"
#include "simulation/planet_model.h"
#include "simulation/result_table_format.h"
#include "temp_dir.h"
#include "test_session.h"
#include "text/str.h"

namespace kvorn {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* Now = "01.02.2024 10:20:30";
constexpr const char* ClosingRuleWithTerraforming =
    "=========================================================================";
constexpr const char* ClosingRuleWithout =
    "=========================================================";

// The blank-separated fields of a row.
Lines Fields(const std::string& row) {
    Lines fields;
    std::string field;
    // TakeWord counts words from 1 and returns false past the last one, which ends the loop. Runs
    // of blanks give no empty fields, so an index names a column, but a note such as " The End.
    // CAP=POP" splits into three fields.
    std::uint8_t n = 1;
    while (TakeWord(BlankSet, row, n++, field)) fields.push_back(field);
    return fields;
}

Lines GoldenTable(const char* name) {
    return SplitLines(test::ReadFileBytes(std::string(KVORN_TEST_DATA) + "/simulation/" + name));
}

class CalculationRun : public ::testing::Test {
  protected:
    CalculationRun() {
        // The heading's date line shows this time; with the real clock no stored table could
        // match.
        t.platform.FixedNow = Now;
        t.platform.FixedDecimalSeparator = '.';
    }

    void SetStart(const char* size, const char* res, const char* pop, const char* col,
                  const char* ind, const char* cap) {
        t.form.EditSize().SetText(size);
        t.form.EditRes().SetText(res);
        t.form.EditPop().SetText(pop);
        t.form.EditCOL().SetText(col);
        t.form.EditIND().SetText(ind);
        t.form.EditCAP().SetText(cap);
    }

    // Returns a reference, so a test that compares two runs must copy the first table before it
    // starts the second run.
    const Lines& Table() { return t.form.Memo1().Lines(); }

    // The line of the table row of `turn`.
    std::string Row(std::int32_t turn) {
        // The number is padded to four places and followed by a blank: turn 5 looks for "   5 ",
        // which the row of turn 15 or 50 does not begin with.
        const std::string start = IntToStrPadded(turn, 4, ' ') + " ";
        for (const std::string& line : Table()) {
            if (line.compare(0, start.size(), start) == 0) return line;
        }
        // The failure is recorded but the test goes on with an empty row. A following substr(56)
        // or substr(72) then throws out_of_range, which ends the test.
        ADD_FAILURE() << "no row " << turn;
        return {};
    }

    // Runs and expects the fault `message`.
    void RunExpectingFault(const char* message) {
        try {
            RunCalculation(t.session);
            // Reached when RunCalculation returns normally, whatever it returns; the expected path
            // leaves the block by the exception.
            ADD_FAILURE() << "no fault";
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), message);
        }
        // The flag has to fall on the fault path too, or the next calculation would be refused as
        // if one were still running.
        EXPECT_FALSE(t.session.State.RunInProgress);
    }

    test::TestSession t;
};

struct GoldenCase {
    const char* file;
    bool terraforming;
    // Turns played, which is also the number of event passes. The table has one row more, since
    // the start turn has a row without being played: 11 turns give rows 0 to 11.
    int turns;
};
// GoogleTest finds this by its name and prints the case with it; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.file; }

class GoldenRun : public CalculationRun, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenRun, ReproducesTheWholeTable) {
    const GoldenCase& c = GetParam();
    t.form.CheckBox1().SetChecked(c.terraforming);
    // A text no run writes, so the check below shows that the heading was really replaced.
    t.form.Label10().SetText("old");
    EXPECT_TRUE(RunCalculation(t.session));
    EXPECT_EQ(Table(), GoldenTable(c.file));
    EXPECT_EQ(t.form.Label10().Text(), ColumnHeading(c.terraforming));
    EXPECT_EQ(t.platform.EventPasses, c.turns);
    EXPECT_FALSE(t.session.State.RunInProgress);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenRun,
                         ::testing::Values(GoldenCase{"basic_run.txt", false, 11},
                                           GoldenCase{"terraforming_run.txt", true, 52}),
                         [](const auto& info) {
                             return std::string(info.param.terraforming ? "Terraforming" : "Basic");
                         });

TEST_F(CalculationRun, SwitchesAndDeliveriesActOnTheRowsOfTheirTurns) {
    t.form.SETurn().SetText("5");
    t.form.Memo2().SetLines({"ON 6 CAP = NOT", "ON 7 COL = 8", "ON 7 CAP = 100"});
    RunCalculation(t.session);
    EXPECT_EQ(Fields(Row(5)),
              (Lines{"5", "1000.00", "0.00", "250.00", "0.00", "0.00", "100.0", "0.0"}));
    EXPECT_EQ(Fields(Row(6)), (Lines{"6", "1000.00", "10.00", "286.76", "49.02", "0.00", "100.0",
                                     "4.9", "CAP=not"}));
    // The switch of turn 6 marks row 6, whose 49.02 IND is already built, and stops building in
    // turn 7: 49.02 + 100 delivered = 149.02. Col is 10 + 10 packed in the turn + 8 delivered =
    // 28.
    EXPECT_EQ(Fields(Row(7)),
              (Lines{"7", "1000.00", "28.00", "361.76", "149.02", "0.00", "100.0", "14.9"}));
    // A row without terraforming is 56 characters wide, and " CAP=not" adds 8.
    EXPECT_EQ(Row(6).size(), 56u + 8u);
}

TEST_F(CalculationRun, TerraformingRowsAndTheirNotes) {
    t.form.CheckBox1().SetChecked(true);
    RunCalculation(t.session);
    // Terraforming puts this extra line into the heading block, which then has ten lines instead
    // of nine.
    EXPECT_EQ(Table()[6], "Terraforming");
    EXPECT_EQ(Fields(Row(1)), (Lines{"1", "1025.00", "9.25", "1025.00", "6.88", "256.25", "0.00",
                                     "0.00", "100.0", "0.0"}));
    // Two more columns make a terraforming row 72 characters wide instead of 56, so notes and
    // markers begin at position 72.
    EXPECT_EQ(Row(38).substr(72), " Size>2500.00");
    EXPECT_EQ(Row(52).substr(72), " The End.  CAP=POP");
    EXPECT_EQ(Table().back(), ClosingRuleWithTerraforming);
}

TEST_F(CalculationRun, TableShowsTheExtendedPrecisionDigits) {
    // Whole starting values whose first turn packs 7.745 colonists, just below the half in
    // extended precision (double-only arithmetic would show 7.75).
    SetStart("419", "14", "112", "45", "37", "13");
    RunCalculation(t.session);
    // Field 2 is the Col column, after Turn and Pop, in the layout without terraforming.
    EXPECT_EQ(Fields(Row(1))[2], "7.74");
}

TEST_F(CalculationRun, MarkersLandOnTheRowOfThePlayedTurn) {
    t.form.CheckBox1().SetChecked(true);
    t.form.Memo2().SetLines({"ON 0 TF = NOT", "ON 0 CAP = NOT", "ON 2 CAP = NOT", "ON 2 TF = not",
                             "ON 40 TF = NOT", "ON 40 CAP = NOT"});
    RunCalculation(t.session);
    // The initial row can take markers; " TF=not" comes first.
    EXPECT_EQ(Row(0).substr(72), " TF=not CAP=not");
    EXPECT_EQ(Row(1).size(), 72u);
    EXPECT_EQ(Row(2).substr(72), " TF=not CAP=not");
    // Two turns without terraforming put the ceiling off to turn 40; from then on the run no
    // longer terraforms, so the switch of turn 40 leaves no TF marker, while CAP's does.
    EXPECT_EQ(Row(40).substr(72), " Size>2500.00 CAP=not");
    // Counting over the whole table also catches a marker on a row not looked at above. The two
    // expected are those of rows 0 and 2.
    int tfMarkers = 0;
    for (const std::string& line : Table()) {
        if (line.find("TF=not") != std::string::npos) ++tfMarkers;
    }
    EXPECT_EQ(tfMarkers, 2);
}

TEST_F(CalculationRun, NoteComesBeforeTheMarkerOfTheNextTurn) {
    t.form.CheckBox1().SetChecked(true);
    t.form.Memo2().SetLines({"ON 38 CAP = NOT"});
    RunCalculation(t.session);
    EXPECT_EQ(Row(38).substr(72), " Size>2500.00 CAP=not");
}

TEST_F(CalculationRun, LastRowNeverTakesAMarker) {
    // Turn 11 is the last of this run. Equality with the stored table shows that neither switch
    // leaves a trace.
    t.form.Memo2().SetLines({"ON 11 CAP = NOT", "ON 11 TF = NOT"});
    RunCalculation(t.session);
    EXPECT_EQ(Table(), GoldenTable("basic_run.txt"));
}

TEST_F(CalculationRun, RunThatNeverCompletesStopsAtTheTurnLimit) {
    Lines script;
    // Switching building off on every turn from 0 to 300 keeps IND from growing, so the planet
    // cannot complete and the turn limit has to end the run.
    for (int turn = 0; turn <= 300; ++turn)
        script.push_back(std::string("ON ") + std::to_string(turn) + " CAP = NOT");
    t.form.Memo2().SetLines(script);
    EXPECT_TRUE(RunCalculation(t.session));
    // Nine heading lines, the 302 rows of turns 0 to 301 and the closing rule. The passes are 301,
    // because row 0 is written without playing a turn.
    EXPECT_EQ(Table().size(), 9u + 302u + 1u);
    EXPECT_EQ(t.platform.EventPasses, 301);
    for (int turn = 0; turn <= 300; ++turn) {
        ASSERT_EQ(Row(turn).substr(56), " CAP=not") << turn;
    }
    // The script ends with turn 300, so the last row carries the note alone.
    EXPECT_EQ(Row(301).substr(56), " OutOfRange. Turns>300");
    EXPECT_EQ(Table().back(), ClosingRuleWithout);
}

TEST_F(CalculationRun, DeliveriesAtOrBeforeTheStartTurnAreNeverApplied) {
    t.form.SETurn().SetText("5");
    RunCalculation(t.session);
    const Lines plain = Table();
    // The start turn itself is already too late: with a start on turn 5 the first turn played is
    // 6, and deliveries begin there.
    t.form.Memo2().SetLines({"ON 5 COL = 100", "ON 3 CAP = 100", "ON -1 COL = 7"});
    RunCalculation(t.session);
    EXPECT_EQ(Table(), plain);
}

TEST_F(CalculationRun, HeadingBlockShowsTheFieldsAsTyped) {
    t.form.Edit2().SetText("Velmora 7");
    t.form.SEPlanet().SetText("0012");
    t.form.SEVar().SetText("3");
    t.form.SETurn().SetText("abc");  // counts as 0
    t.form.EditNameP().SetText("  Terra Nova  ");
    // Spellings that convert but look unusual: the calculation takes " 10" as 10 and "1e3" as
    // 1000, while the heading must repeat the typed text.
    SetStart("1000.0", " 10", "1e3", "0", "0", "-0");
    RunCalculation(t.session);
    const Lines heading(Table().begin(), Table().begin() + 9);
    EXPECT_EQ(
        heading,
        (Lines{"Date : 01.02.2024 10:20:30", "Game= Velmora 7  Planet=0012  Name=Terra Nova",
               "Variant=3  Turn= abc", "Size=   1000.0  Res=  10", "Pop =   1e3  Col= 0",
               "IND =   0  CAP= -0", "========================================================+",
               "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |%POP |%IND |",
               "====+=======+=======+=======+=======+=======+=====+=====+"}));
    // The name is trimmed and written back to its field, unlike the turn, which stays "abc"
    // although the run starts at 0.
    EXPECT_EQ(t.form.EditNameP().Text(), "Terra Nova");
    EXPECT_EQ(t.form.SETurn().Text(), "abc");
    EXPECT_EQ(Row(0).substr(0, 5), "   0 ");
    EXPECT_EQ(Row(11).substr(56), " The End.  CAP=POP");
}

TEST_F(CalculationRun, BlankPlanetNameBecomesNone) {
    t.form.EditNameP().SetText("    ");
    RunCalculation(t.session);
    // Trimming leaves nothing of the blanks, so the substitute goes into the field as well as the
    // heading.
    EXPECT_EQ(t.form.EditNameP().Text(), "None");
    EXPECT_EQ(Table()[1], "Game= game1  Planet=0  Name=None");
}

TEST_F(CalculationRun, FaultyScriptLineIsMarkedInTheFirstTurnAndTheRunGoesOn) {
    t.form.Memo2().SetLines({"ON 5 GOLD = 3", "* plan"});
    EXPECT_TRUE(RunCalculation(t.session));
    // The faulty line gets a leading ';' and its message, and the comment line stays as it was.
    // The table equals the stored one, so the line delivered nothing.
    EXPECT_EQ(t.form.Memo2().Lines(),
              (Lines{";ON 5 GOLD = 3 -> Error. Unknown TypeCargo (COL or CAP)", "* plan"}));
    EXPECT_EQ(Table(), GoldenTable("basic_run.txt"));
}

struct BadValueCase {
    const char* name;
    const char* values[6];  // Size, Res, Pop, COL, IND, CAP
    char separator;
    char group;  // the locale's thousands separator, 0 for none
    const char* message;
};

void PrintTo(const BadValueCase& c, std::ostream* os) { *os << c.name; }

class BadStartingValue : public CalculationRun,
                         public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadStartingValue, EndsTheRunBeforeAnythingChanges) {
    const BadValueCase& c = GetParam();
    t.platform.FixedDecimalSeparator = c.separator;
    t.platform.FixedGroupSeparator = c.group;
    const auto& v = c.values;
    SetStart(v[0], v[1], v[2], v[3], v[4], v[5]);
    // Each thing set from here on is one that a run reaching its table would alter: the old
    // result, the heading, the untrimmed name and the faulty script line. Finding them untouched
    // shows that all six values are converted first.
    const Lines previous = {"previous result"};
    t.form.Memo1().SetLines(previous);
    t.form.Label10().SetText("old heading");
    t.form.EditNameP().SetText("  name  ");
    t.form.Memo2().SetLines({"junk"});
    RunExpectingFault(c.message);
    EXPECT_EQ(Table(), previous);
    EXPECT_EQ(t.form.Label10().Text(), "old heading");
    EXPECT_EQ(t.form.EditNameP().Text(), "  name  ");
    EXPECT_EQ(t.form.Memo2().Lines(), Lines{"junk"});
    EXPECT_EQ(t.platform.EventPasses, 0);
}

// The message quotes the first bad field in the order Size, Res, Pop, COL, IND, CAP, so "ten" is
// named and not "x". A point is refused where the locale groups with it, since "1.000" could mean
// a thousand. 1e400 lies above the largest double, about 1.8e308.
const BadValueCase badValueCases[] = {
    {"LetterOForZero",
     {"1000", "10", "1000", "O", "0", "0"},
     '.',
     0,
     "'O' is not a valid floating point value"},
    {"FirstFailureInFieldOrder",
     {"1000", "ten", "x", "0", "0", "0"},
     '.',
     0,
     "'ten' is not a valid floating point value"},
    {"PointWhereTheCommaLocaleGroupsWithIt",
     {"1000", "1.000", "1000", "0", "0", "0"},
     ',',
     '.',
     "'1.000' is not a valid floating point value"},
    {"PointAndCommaInOneValue",
     {"1000", "10", "1.000,5", "0", "0", "0"},
     ',',
     ' ',
     "'1.000,5' is not a valid floating point value"},
    {"ThousandsSeparator",
     {"1 000", "10", "1000", "0", "0", "0"},
     '.',
     0,
     "'1 000' is not a valid floating point value"},
    {"BeyondTheRangeOfReals",
     {"1000", "10", "1000", "0", "0", "1e400"},
     '.',
     0,
     "'1e400' is not a valid floating point value"},
    {"EmptyField",
     {"1000", "10", "1000", "0", "", "0"},
     '.',
     0,
     "'' is not a valid floating point value"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadStartingValue, ::testing::ValuesIn(badValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculationRun, StartingValuesFollowTheUsersDecimalSeparator) {
    t.platform.FixedDecimalSeparator = ',';
    SetStart("1000", "10,0", "1000", "0", "0", "0");
    EXPECT_TRUE(RunCalculation(t.session));
    EXPECT_EQ(Table()[3], "Size=   1000  Res= 10,0");
    EXPECT_EQ(Fields(Row(1))[4], "49.02");  // the table itself always writes "."
}

// The game client writes "1200.00" whatever the player's locale: in a comma locale that
// does not group with the point, the table is the one of a point locale.
TEST_F(CalculationRun, StartingValuesWithAPointInACommaLocaleGiveThePointLocalesTable) {
    SetStart("1000.00", "10.00", "1000.0", "0", "0", "0.00");
    EXPECT_TRUE(RunCalculation(t.session));
    // A copy, because the second run fills the same memo.
    const Lines pointTable = Table();
    t.platform.FixedDecimalSeparator = ',';
    t.platform.FixedGroupSeparator = ' ';
    EXPECT_TRUE(RunCalculation(t.session));
    EXPECT_EQ(Table(), pointTable);
    EXPECT_EQ(Table()[3], "Size=   1000.00  Res= 10.00");
}

struct RunFaultCase {
    const char* name;
    const char* size;
    const char* res;
    const char* pop;
    bool terraforming;
    const char* message;
    // 9 means that not even the start row was written, 10 is the heading and row 0, and 12 is the
    // ten-line terraforming heading with rows 0 and 1.
    std::size_t linesLeft;  // heading block and the rows written before the fault
    // True when the run got as far as the delivery pass of turn 1, which puts ';' before the
    // unknown cargo.
    bool scriptMarked;
};

void PrintTo(const RunFaultCase& c, std::ostream* os) { *os << c.name; }

class ArithmeticFault : public CalculationRun,
                        public ::testing::WithParamInterface<RunFaultCase> {};

TEST_P(ArithmeticFault, KeepsWhatWasWrittenAndEndsTheRun) {
    const RunFaultCase& c = GetParam();
    SetStart(c.size, c.res, c.pop, "0", "0", "0");
    t.form.CheckBox1().SetChecked(c.terraforming);
    t.form.Memo2().SetLines({"ON 1 GOLD = 1"});
    RunExpectingFault(c.message);
    EXPECT_EQ(Table().size(), c.linesLeft);
    EXPECT_NE(Table().back(), ClosingRuleWithout);
    EXPECT_NE(Table().back(), ClosingRuleWithTerraforming);
    EXPECT_EQ(t.form.Memo2().Line(0)[0] == ';', c.scriptMarked);
}

// The two zero sizes fail differently: 1000 / 0 is a division by zero, while 0 / 0 is an invalid
// operation.
const RunFaultCase runFaultCases[] = {
    // The percentages of the initial row divide by the size.
    {"SizeOfZero", "0", "10", "1000", false, "Floating point division by zero", 9, false},
    {"SizeAndPopulationOfZero", "0", "10", "0", false, "Invalid floating point operation", 9,
     false},
    // The first turn fails in its industry step, before the delivery pass.
    {"ResourcesOfZero", "1000", "0", "1000", false, "Floating point division by zero", 10, false},
    // Terraforming ends with "Res<0" in turn 1; turn 2 builds industry with Res 0.
    {"ResourcesUsedUpByTerraforming", "1000", "0", "1000", true, "Floating point division by zero",
     12, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ArithmeticFault, ::testing::ValuesIn(runFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalculationRun, SecondCalculateDuringTheRunIsRefused) {
    int refused = 0;
    bool inProgressSeen = false;
    // The hook calls RunCalculation from inside the outer run. The inner call must return false
    // without touching the table or the flag, or the comparison with the stored table would fail.
    t.platform.OnProcessEvents = [&] {
        inProgressSeen = t.session.State.RunInProgress;
        if (!RunCalculation(t.session)) ++refused;
    };
    EXPECT_TRUE(RunCalculation(t.session));
    EXPECT_TRUE(inProgressSeen);
    // One refusal for each event pass, and this run plays 11 turns.
    EXPECT_EQ(refused, 11);
    EXPECT_EQ(Table(), GoldenTable("basic_run.txt"));
    EXPECT_FALSE(t.session.State.RunInProgress);
}

TEST_F(CalculationRun, TickingTerraformingDuringTheRunChangesTheLayoutOfLaterRows) {
    t.platform.OnProcessEvents = [&] {
        // The third pass comes before row 3 is written, so row 2 still has the narrow layout.
        if (t.platform.EventPasses == 3) t.form.CheckBox1().SetChecked(true);
    };
    RunCalculation(t.session);
    EXPECT_EQ(Row(2).size(), 56u);
    // The row has the two terraforming columns, but size and resources are still 1000 and 10: the
    // layout follows the box while no terraforming is done.
    EXPECT_EQ(Fields(Row(3)), (Lines{"3", "1000.00", "10.00", "1000.00", "30.00", "377.31",
                                     "169.75", "0.00", "100.0", "17.0"}));
    EXPECT_EQ(Table().back(), ClosingRuleWithTerraforming);
    // The window's own handler follows the box; the run's switch stays as it started.
    EXPECT_EQ(t.form.Label10().Text(), HeadingWithTerraforming);
    EXPECT_EQ(Table()[6], "========================================================+");
    EXPECT_EQ(Row(11).substr(72), " The End.  CAP=POP");
}

TEST_F(CalculationRun, ScriptEditedDuringTheRunIsReadAnew) {
    t.platform.OnProcessEvents = [&] {
        // Limits the additions to one pass; otherwise the same lines would be added again before
        // each turn.
        if (t.platform.EventPasses == 2) {
            t.form.Memo2().Add("ON 2 CAP = NOT");  // for the turn about to be played
            t.form.Memo2().Add("ON 3 CAP = 500");
            t.form.Memo2().Add("ON 3 GOLD = 1");
        }
    };
    RunCalculation(t.session);
    EXPECT_EQ(Fields(Row(2)).back(), "CAP=not");
    EXPECT_EQ(Fields(Row(3))[4], "605.25");  // 105.25 built before, no building, 500 delivered
    // The memo was empty at the start, so the third line added has index 2.
    EXPECT_EQ(t.form.Memo2().Line(2), ";ON 3 GOLD = 1 -> Error. Unknown TypeCargo (COL or CAP)");
}

}  // namespace
}  // namespace kvorn
