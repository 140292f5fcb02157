/*
 * Runs the planner modes of kvorn-calc (--seek, --what-if, --best-turn) on copies of a small
 * variant and pins what they print, what they report on stderr and the exit code. Exit code 0
 * means an answer, 1 a variant that cannot be calculated, 2 a usage error and 3 a search that met
 * no goal. Tests work on their own VariantCopy, so they may rewrite its script or starting values
 * before a run without disturbing one another. Most runs are in-process; the last test starts the
 * built program to see the codes a shell gets. The expected numbers follow from the stored
 * variant, so a change to its data or to the model's arithmetic moves them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator_runs.h"
#include "cli/planner_command.h"
#include "golden_tree.h"
#include "sandbox.h"

namespace kvorn {
namespace {

using test::ExpectUsageError;
using test::Outcome;
using test::ReadTree;
using test::RunBinary;
using test::RunInProcess;
using test::UsageError;
using test::VariantCopy;

// tests/data/cli/planner: Size 1000, Res 10, Pop 1000, the script "* plan", "ON 1 CAP = 5",
// "ON 7 CAP = NOT". Turn 1 builds 49.0196 IND, so 950.99 capital on turn 1 completes it.
std::vector<std::string> Lines(const std::string& text) {
    // Splits at "\n" only, so a "\r" would stay on its line. A final newline adds no empty line:
    // "a\nb\n" gives two entries, which the line counts below rely on, and an empty text gives
    // none.
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // Without a further newline `end` is npos and the count becomes huge; substr cuts it at
        // the end of the text, so an unterminated last line is kept whole.
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

TEST(PlannerSeek, PrintsTheValueTheLastTurnAndTheTableOfThatRun) {
    VariantCopy v("planner");
    const auto before = ReadTree(v.dir.Path());
    const Outcome o = RunInProcess({"--seek", "line:2", "complete-by:1", v.Path()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.err, "");
    const std::vector<std::string> lines = Lines(o.out);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], "950.99");
    EXPECT_EQ(lines[1], "last turn: 1  The End.  CAP=POP");
    // The table is the one kvorn-calc prints for the variant with that amount.
    test::WriteFileBytes(v.dir.Path() / "COL_CAP.txt",
                         "* plan\r\nON 1 CAP = 950.99\r\nON 7 CAP = NOT\r\n");
    const Outcome plain = RunInProcess({v.Path()});
    // The inner find ends the value line and the outer one the "last turn" line; what follows must
    // equal the plain run's output byte for byte.
    EXPECT_EQ(o.out.substr(o.out.find('\n', o.out.find('\n') + 1) + 1), plain.out);
    EXPECT_NE(plain.out.find("\n   1 1000.00   10.00 1000.00 1000.00    0.01 100.0 100.0 The End."),
              std::string::npos)
        << plain.out;
    // The test itself rewrote the script above, so the stored text, CRLF included, has to be back
    // before the trees are compared.
    test::WriteFileBytes(v.dir.Path() / "COL_CAP.txt",
                         "* plan\r\nON 1 CAP = 5\r\nON 7 CAP = NOT\r\n");
    EXPECT_EQ(ReadTree(v.dir.Path()), before) << "the planner saves nothing";
}

TEST(PlannerSeek, EveryKindOfTargetAndGoal) {
    VariantCopy v("planner");
    const struct {
        std::vector<std::string> args;
        std::string firstLines;
    } cases[] = {
        // The script's own 5 on turn 1 comes on top of the starting capital.
        {{"--seek", "cap", "complete-by:1"}, "945.99\nlast turn: 1  The End.  CAP=POP\n"},
        {{"--seek", "line:2", "cap>=100@1"}, "1050.98\nlast turn: 1  The End.  CAP=POP\n"},
        {{"--seek", "new:cap@1", "complete-by:1"}, "945.99\nlast turn: 1  The End.  CAP=POP\n"},
        // Line 3 switches capital production off for one turn: on turn 11 or later it never
        // acts, and the planet completes on turn 11 as without it.
        {{"--seek", "turn:3", "earliest"}, "11\nlast turn: 11  The End.  CAP=POP\n"},
        {{"--seek", "turn:3", "complete-by:11"}, "11\nlast turn: 11  The End.  CAP=POP\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(v.Path());
        const Outcome o = RunInProcess(args);
        EXPECT_EQ(o.exitCode, 0) << c.args[1] << " " << c.args[2] << o.err;
        // Only the first two lines are compared; the table after them is left to the test above.
        EXPECT_EQ(o.out.substr(0, c.firstLines.size()), c.firstLines) << c.args[1];
    }
}

// With at most 900 the planet reaches 949.0196 on turn 1, short of 1000, so the goal cannot be
// met. The nearest result is still printed in the usual form, and exit code 3 and stderr alone
// tell it from a success.
TEST(PlannerSeek, NoValueInTheRangeExitsThreeWithTheBestReached) {
    VariantCopy v("planner");
    const Outcome o = RunInProcess({"--seek", "line:2", "complete-by:1", "--max", "900", v.Path()});
    EXPECT_EQ(o.exitCode, 3);
    // The best reached is the least amount that completes on turn 2, not the bound.
    EXPECT_EQ(o.out.substr(0, o.out.find('\n', o.out.find('\n') + 1) + 1),
              "780.05\nlast turn: 2  The End.  CAP=POP\n");
    // The count of 357 comes from the way the search picks its values, so a change to that choice
    // changes this text even where the answer stays the same.
    EXPECT_EQ(o.err,
              "kvorn-calc: not exhaustive: 357 values from 0.00 to 900.00 were tried, not every "
              "cent\n"
              "kvorn-calc: no value from 0.00 to 900.00 meets complete-by:1; the best reached is "
              "shown\n");
    // The same limit in its other spelling, --max=900, must give the same answer. The CSV row
    // carries no sign that the goal was missed; a script has to look at the exit code.
    const Outcome csv =
        RunInProcess({"--seek", "line:2", "complete-by:1", "--max=900", "--csv", v.Path()});
    EXPECT_EQ(csv.exitCode, 3);
    EXPECT_EQ(csv.out, "value,last_turn,complete,note\n780.05,2,yes,The End.  CAP=POP\n");
}

// Here --csv stands before the mode, where other tests put it after, so its place must not matter.
// The whole output is compared: the table of the run does not follow the row.
TEST(PlannerSeek, CsvIsOneRowOfTheAnswer) {
    VariantCopy v("planner");
    const Outcome o = RunInProcess({"--csv", "--seek", "line:2", "complete-by:1", v.Path()});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out, "value,last_turn,complete,note\n950.99,1,yes,The End.  CAP=POP\n");
}

// Both ends of the range are tried: 0 to 1000 by 500 gives three rows. --at 3 adds four columns
// with the state on turn 3. The run with 1000 is over on turn 1, and its columns for turn 3 repeat
// that last state (col 10.00, cap 49.02) instead of staying empty.
TEST(PlannerWhatIf, OneAlignedLineOrCsvRowPerValue) {
    VariantCopy v("planner");
    const Outcome o =
        RunInProcess({"--what-if", "line:2", "0", "1000", "500", "--at", "3", v.Path()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out,
              "  value  last_turn  complete      pop     col      ind     cap  pop_at_3  col_at_3"
              "  ind_at_3  cap_at_3  note\n"
              "   0.00         12       yes  1000.00  120.00  1000.00  174.39   1000.00     30.00"
              "    169.75      0.00  The End.  CAP=POP\n"
              " 500.00          5       yes  1000.00   50.00  1000.00  194.18   1000.00     30.00"
              "    827.62      0.00  The End.  CAP=POP\n"
              "1000.00          1       yes  1000.00   10.00  1000.00   49.02   1000.00     10.00"
              "   1000.00     49.02  The End.  CAP=POP\n");
    // Without --at the four extra columns are gone from the header as well as from the rows.
    const Outcome csv =
        RunInProcess({"--what-if", "line:2", "0", "1000", "500", "--csv", v.Path()});
    EXPECT_EQ(csv.exitCode, 0);
    EXPECT_EQ(csv.out,
              "value,last_turn,complete,pop,col,ind,cap,note\n"
              "0.00,12,yes,1000.00,120.00,1000.00,174.39,The End.  CAP=POP\n"
              "500.00,5,yes,1000.00,50.00,1000.00,194.18,The End.  CAP=POP\n"
              "1000.00,1,yes,1000.00,10.00,1000.00,49.02,The End.  CAP=POP\n");
}

TEST(PlannerBestTurn, EveryTurnThenTheBest) {
    VariantCopy v("planner");
    const Outcome o = RunInProcess({"--best-turn", "3", v.Path()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    const std::vector<std::string> lines = Lines(o.out);
    // One header, a row for each of the turns 1 to 301, and the closing "best:" line. The header
    // takes index 0, so the index of a row is its turn.
    ASSERT_EQ(lines.size(), 1u + 301u + 1u);
    EXPECT_EQ(lines[0], "turn  last_turn  complete  note");
    EXPECT_EQ(lines[1], "   1         12       yes  The End.  CAP=POP");
    EXPECT_EQ(lines[301], " 301         11       yes  The End.  CAP=POP");
    EXPECT_EQ(lines.back(), "best: 11");
    // In CSV the best turn is marked in a column of its own, so a reader need not parse a closing
    // line.
    const Outcome csv = RunInProcess({"--best-turn", "new:tf", "--csv", v.Path()});
    EXPECT_EQ(csv.exitCode, 0);
    EXPECT_EQ(Lines(csv.out)[0], "turn,last_turn,complete,best,note");
    // Without terraforming a TF switch changes nothing: the line of CAP=not on turn 7 stays,
    // and the first turn is the best of equals.
    EXPECT_EQ(Lines(csv.out)[1], "1,12,yes,yes,The End.  CAP=POP");
    EXPECT_EQ(Lines(csv.out)[2], "2,12,yes,no,The End.  CAP=POP");
}

TEST(Planner, UsageErrorsExitTwo) {
    VariantCopy v("planner");
    const UsageError cases[] = {
        {{"--seek", "gold", "complete-by:1", v.Path()}, "unknown target 'gold'"},
        {{"--seek", "line:0", "complete-by:1", v.Path()}, "unknown target 'line:0'"},
        {{"--seek", "line:2", "done", v.Path()},
         "unknown goal 'done' (complete-by:T, COLUMN>=V@T with COLUMN one of pop, col, ind, "
         "cap, size, or earliest)"},
        {{"--seek", "line:2", "earliest", v.Path()},
         "earliest is for turn targets only (turn:N): more cargo always helps"},
        {{"--seek", "line:3", "complete-by:9", v.Path()},
         "line 3 is no delivery line (ON turn COL = amount)"},
        {{"--seek", "turn:4", "complete-by:9", v.Path()}, "the script has no line 4 (it has 3)"},
        {{"--best-turn", "2", v.Path()},
         "line 2 is no switch line (ON turn CAP = NOT, ON turn TF = NOT)"},
        {{"--what-if", "line:2", "0", "1000", "0.5", v.Path()},
         "--what-if needs FROM <= TO, a STEP above 0 and at most 1000 values"},
        {{"--what-if", "line:2", "0", "1,5", "1", v.Path()},
         "--what-if needs a number with \".\" as the decimal point for TO, not '1,5'"},
        {{"--seek", "line:2"}, "--seek needs TARGET GOAL"},
        {{"--max", "5", v.Path()}, "--max belongs to --seek"},
        {{"--summary", "--at=3", v.Path()}, "--at belongs to --what-if and --ship"},
        {{"--what-if", "cap", "0", "1", "1", "--max", "5", v.Path()}, "--max belongs to --seek"},
        {{"--seek", "cap", "complete-by:1", "--at", "x", v.Path()}, "--at needs a turn, not 'x'"},
        {{"--seek=cap", "complete-by:1", v.Path()}, "unknown option --seek=cap"},
        {{"--best-turn"}, "--best-turn needs a line number, new:cap or new:tf"},
        {{"--what-if", "cap", "0", "1"}, "--what-if needs TARGET FROM TO STEP"},
        {{"--seek", "cap", "complete-by:1", "--seek", "cap", "complete-by:1", v.Path()},
         "one of --seek, --what-if and --best-turn at a time"},
        {{"--seek", "cap", "complete-by:1", "--save", "--summary", v.Path()},
         "the planner saves nothing and takes one directory: leave out --summary"},
        {{"--best-turn", "3", v.Path(), v.Path()}, "only one directory, please: " + v.Path()},
        {{"--seek", "cap", "complete-by:1", "--max", "-1", v.Path()},
         "--max needs a number of at least 0 with \".\" as the decimal point, not '-1'"},
        {{"--what-if", "cap", "0", "1", "1", "--seek", "cap", "complete-by:1", v.Path()},
         "one of --seek, --what-if and --best-turn at a time"},
        {{"--seek", "cap", "complete-by:1", "--save", v.Path()},
         "the planner saves nothing and takes one directory: leave out --save"},
        // Amounts are whole cents, up to what cents hold.
        {{"--seek", "cap", "complete-by:1", "--max", "1e17", v.Path()},
         "--max: 1e+17 is beyond what the planner counts (at most 10000000000000.00)"},
        {{"--seek", "cap", "complete-by:1", "--max", "0.295", v.Path()},
         "--max: 0.295 is finer than a cent (0.01)"},
        {{"--what-if", "cap", "1e20", "1e20", "1", v.Path()},
         "--what-if: from 1e+20 is beyond what the planner counts (at most "
         "10000000000000.00)"},
        {{"--what-if", "res", "0", "0.01", "0.002", v.Path()},
         "--what-if: step 0.002 is finer than a cent (0.01)"},
        {{"--what-if", "line:2", "0", "1.005", "0.01", v.Path()},
         "--what-if: to 1.005 is finer than a cent (0.01)"},
        {{"--what-if", "turn:3", "1", "9", "0.5", v.Path()},
         "--what-if: step 0.5 is not a whole turn"},
    };
    for (const UsageError& c : cases) ExpectUsageError(c);
}

// The planner variant with other starting values (keys of section CONST).
void SetStart(const VariantCopy& v, const std::vector<std::pair<std::string, std::string>>& keys) {
    // Returns nothing because ASSERT_NE needs a void function. A missing key ends only this
    // helper, before the file is written; the calling test is marked failed but runs on with the
    // old values.
    const std::filesystem::path ini = v.dir.Path() / "Kvorn_1.ini";
    std::string text = test::ReadFileBytes(ini);
    for (const auto& [key, value] : keys) {
        // The newline in front ties the key to the start of a line, so a longer key that merely
        // ends in the same letters is not hit. A key on the very first line of the file would not
        // be found.
        const std::size_t at = text.find("\n" + key + "=");
        ASSERT_NE(at, std::string::npos) << key;
        // The value ends at the "\r", which stays in place. The file must therefore have CRLF line
        // ends: without a "\r" the replacement would run to the end of the text.
        const std::size_t end = text.find('\r', at + 1);
        text.replace(at + 1, end - at - 1, key + "=" + value);
    }
    test::WriteFileBytes(ini, text);
}

// Goals met only on a band of values that no bracket value 1.00, 2.00, 4.00, ... falls on:
// the search finds them and says that not every cent was tried.
TEST(PlannerSeek, AGoalMetOnlyBetweenBracketValuesIsFound) {
    // The expected answers lie off the doubling series: 0.01 is below its first value, 1.00, and
    // 16700.01 falls between 16384 and 32768.
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> start;
        bool terraforming;
        std::vector<std::string> args;
        std::string firstLine;
    } cases[] = {
        {"ColonistsBelowOne",
         {{"RES", "10"}, {"POP", "500"}, {"COL", "10"}},
         false,
         {"--seek", "res", "col>=97.64@52"},
         "0.01"},
        {"CompletionOnABandOfPop",
         {{"SIZE", "2000"}, {"RES", "12"}, {"POP", "1900"}, {"IND", "1100"}, {"CAP", "100"}},
         true,
         {"--seek", "pop", "complete-by:5"},
         "16700.01"},
    };
    for (const auto& c : cases) {
        VariantCopy v("planner");
        SetStart(v, c.start);
        if (c.terraforming) SetStart(v, {{"YesTerraforming", "1"}});
        // An empty script keeps the stored delivery of 5 and the capital switch out of the run, so
        // only the starting values and the sought amount decide.
        test::WriteFileBytes(v.dir.Path() / "COL_CAP.txt", "");
        std::vector<std::string> args = c.args;
        args.push_back(v.Path());
        const Outcome o = RunInProcess(args);
        EXPECT_EQ(o.exitCode, 0) << c.name << o.err;
        EXPECT_EQ(Lines(o.out).front(), c.firstLine) << c.name;
        // rfind with position 0 asks whether the text starts with this prefix; the count of tried
        // values after it is left open.
        EXPECT_EQ(o.err.rfind("kvorn-calc: not exhaustive: ", 0), 0u) << c.name << o.err;
    }
}

// Resources of 0.0001 keep the planet from completing in any of the 301 turns tried. The result is
// a valid answer of "none", told by exit code 3 and not by the 1 of a variant that cannot be
// calculated.
TEST(PlannerBestTurn, NoTurnThatCompletesExitsThree) {
    VariantCopy v("planner");
    SetStart(v, {{"RES", "0.0001"}});
    const Outcome o = RunInProcess({"--best-turn", "new:cap", v.Path()});
    EXPECT_EQ(o.exitCode, 3);
    EXPECT_EQ(Lines(o.out).back(), "best: none");
    EXPECT_EQ(o.err, "kvorn-calc: no turn from 1 to 301 completes the planet\n");
}

// Line 3 switches capital off for one turn: up to turn 10 it delays the completion, from
// turn 11 it changes nothing, and turn 11 is the best.
TEST(PlannerBestTurn, ABestSwitchThatChangesNothingIsNamedSo) {
    VariantCopy v("planner");
    const Outcome o = RunInProcess({"--best-turn", "3", v.Path()});
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(Lines(o.out).back(), "best: 11");
    // The remark goes to stderr and leaves the exit code at 0, since a best turn was found; the
    // output still ends in that turn.
    EXPECT_EQ(o.err,
              "kvorn-calc: the switch changes nothing on turn 11: the planet completes as early "
              "without it\n");
}

// A run starts on the turn after the stored one and plays 301 turns: from TURN 23 these are 24 to
// 324. A delivery on turn 1 is already past, so it only earns a warning, and the goal is met with
// 0.00 because turn 34 is within 40.
TEST(PlannerSeek, ANewLineOnATurnThatCannotActIsWarnedOf) {
    VariantCopy v("planner");
    SetStart(v, {{"TURN", "23"}});
    test::WriteFileBytes(v.dir.Path() / "COL_CAP.txt", "");
    // The planet completes on turn 34 without help.
    const Outcome early = RunInProcess({"--seek", "new:cap@1", "complete-by:40", v.Path()});
    EXPECT_EQ(early.exitCode, 0);
    EXPECT_EQ(early.err,
              "kvorn-calc: a delivery on turn 1 never acts: a run plays the turns 24 to 324\n");
    EXPECT_EQ(Lines(early.out).front(), "0.00");
    // Turn 24 is the first one played, the edge at which a delivery still acts and no warning may
    // appear.
    const Outcome acting = RunInProcess({"--seek", "new:cap@24", "complete-by:24", v.Path()});
    EXPECT_EQ(acting.err, "");
    EXPECT_EQ(acting.exitCode, 0);
}

// A value that cannot be read and a directory without a variant both end with 1, as the command
// line itself was in order. The output stays empty in the first case, so no half answer can be
// taken for a result.
TEST(Planner, AVariantThatCannotBeCalculatedExitsOne) {
    VariantCopy bad("bad_value");
    const Outcome o = RunInProcess({"--seek", "cap", "complete-by:1", bad.Path()});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err, "kvorn-calc: 'abc' is not a valid floating point value\n");
    test::TempDir empty;
    const Outcome none = RunInProcess({"--best-turn", "new:cap", empty.Path().string()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.err.find("holds no stored variant"), std::string::npos) << none.err;
}

TEST(PlannerProcess, ExitCodes) {
    VariantCopy v("planner");
    // The blank and the quotes make this a separate shell word that can be appended to any command
    // below; the path itself must hold no single quote.
    const std::string dir = " '" + v.Path() + "'";
    const Outcome found = RunBinary("--seek line:2 complete-by:1" + dir);
    EXPECT_EQ(found.exitCode, 0) << found.err;
    // Seven characters are "950.99" and its newline, so a longer number with the same beginning
    // would fail.
    EXPECT_EQ(found.out.substr(0, 7), "950.99\n");
    EXPECT_EQ(RunBinary("--seek line:2 complete-by:1 --max 900" + dir).exitCode, 3);
    EXPECT_EQ(RunBinary("--what-if cap 0 10 5 --csv" + dir).exitCode, 0);
    EXPECT_EQ(RunBinary("--best-turn new:cap" + dir).exitCode, 0);
    // The shell joins the quoted path and "/nothing" into one word, a directory that does not
    // exist. That counts as a usage error, 2, unlike the existing but empty directory above, which
    // gives 1.
    EXPECT_EQ(RunBinary("--seek line:2 complete-by:1" + dir + "/nothing").exitCode, 2);
    VariantCopy bad("bad_value");
    EXPECT_EQ(RunBinary("--seek cap complete-by:1 '" + bad.Path() + "'").exitCode, 1);
    EXPECT_EQ(RunBinary("--seek cap nothing" + dir).exitCode, 2);
}

}  // namespace
}  // namespace kvorn
