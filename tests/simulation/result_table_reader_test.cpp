#include "simulation/result_table_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "notes/note_forms.h"
#include "simulation/planet_model.h"
#include "simulation/result_table_format.h"
#include "temp_dir.h"
#include "text/str.h"

namespace kvorn {
namespace {

using Lines = std::vector<std::string>;

// Fills the state directly and not through StartPlanet, so a row can have whatever turn number and
// amounts a case needs. L is no parameter, since it follows from pop and ind as in the model.
PlanetState State(int turn, double size, double res, double pop, double col, double ind,
                  double cap) {
    PlanetState s;
    s.Turn = turn;
    s.Size = size;
    s.Res = res;
    s.Pop = pop;
    s.Col = col;
    s.L = 0.25 * pop + 0.75 * ind;
    s.Ind = ind;
    s.Cap = cap;
    return s;
}

// The exact texts expected from a row. The other columns are checked as numbers, against the state
// the row was written from.
struct RowTexts {
    std::string Turn;
    std::string Pop;
    std::string Ind;
    std::string Cap;
    std::string Note;
};

struct RowCase {
    const char* name;
    PlanetState state;
    bool withSizeAndRes;
    // Handed to the formatter as it stands. The expected note can differ, because blanks around it
    // are dropped.
    std::string note;
    RowTexts expected;
};

// Rows written by the table's own formatter, so the reading follows its layout.
TEST(ReadResultRow, TakesTurnPopIndCapAndTheNoteFromEitherLayout) {
    const std::vector<RowCase> cases = {
        {"plain",
         State(11, 1000, 10, 1000, 110, 1000, 174.386),
         false,
         "The End.  CAP=POP",
         {"11", "1000.00", "1000.00", "174.39", "The End.  CAP=POP"}},
        {"terraforming",
         State(38, 2500, 0.55, 2500, 3.2, 12.344, 0),
         true,
         "Size>2500.00",
         {"38", "2500.00", "12.34", "0.00", "Size>2500.00"}},
        {"no note",
         State(0, 1000, 10, 1000, 0, 0, 0),
         true,
         "",
         {"0", "1000.00", "0.00", "0.00", ""}},
        // Values wider than their columns shift the rest of the row.
        {"wide values",
         State(341, 99999, 0.001, 123456.789, 10000, 99999.994, 1234567.5),
         false,
         "OutOfRange. Turns>300",
         {"341", "123456.79", "99999.99", "1234567.50", "OutOfRange. Turns>300"}},
        {"wide terraforming",
         State(7, 120000, 55555.5, 120000, 0, 1, 2),
         true,
         "",
         {"7", "120000.00", "1.00", "2.00", ""}},
        {"negative",
         State(-3, 1000, 10, 900, -12.5, -0.5, -40),
         false,
         "",
         {"-3", "900.00", "-0.50", "-40.00", ""}},
        {"note trimmed by the row",
         State(5, 1000, 10, 1000, 50, 328.59, 0),
         false,
         "  Res<0 ",
         {"5", "1000.00", "328.59", "0.00", "Res<0"}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string row = FormatResultRow(c.state, c.withSizeAndRes, c.note);
        // Writer and reader get the same flag; with the wrong one the number of columns would not
        // fit.
        const auto values = ReadResultRow(row, c.withSizeAndRes);
        // Ends the test before an empty result is dereferenced, and prints the row that could not
        // be read.
        ASSERT_TRUE(values.has_value()) << row;
        EXPECT_EQ(values->Turn.Text, c.expected.Turn);
        EXPECT_EQ(values->Pop.Text, c.expected.Pop);
        EXPECT_EQ(values->Ind.Text, c.expected.Ind);
        EXPECT_EQ(values->Cap.Text, c.expected.Cap);
        EXPECT_EQ(values->Note, c.expected.Note);
        // Every value as the row shows it, to the two decimals written.
        EXPECT_EQ(values->Turn.Value, c.state.Turn);
        // Rounding to two decimals moves a value by at most half a hundredth: 174.386 is shown as
        // 174.39, which is 0.004 away.
        EXPECT_NEAR(values->Pop.Value, c.state.Pop, 0.005);
        EXPECT_NEAR(values->Col.Value, c.state.Col, 0.005);
        EXPECT_NEAR(values->L.Value, c.state.L, 0.005);
        EXPECT_NEAR(values->Ind.Value, c.state.Ind, 0.005);
        EXPECT_NEAR(values->Cap.Value, c.state.Cap, 0.005);
        if (c.withSizeAndRes) {
            EXPECT_NEAR(values->Size.Value, c.state.Size, 0.005);
            EXPECT_NEAR(values->Res.Value, c.state.Res, 0.005);
        } else {
            // The state has a Size and a Res, but this layout does not show them, so both texts
            // stay empty.
            EXPECT_TRUE(values->Size.Text.empty());
            EXPECT_TRUE(values->Res.Text.empty());
        }
    }
}

// One ending of a row and how it must be divided. The turn's own note is what remains once the
// words TF=not and CAP=not are taken off.
struct NoteCase {
    const char* afterColumns;  // what the row holds after its last column
    const char* turnNote;
    bool tfOff;
    bool capOff;
};

// The markers that a later turn appends are told apart from the turn's own note; the note
// as a whole stays as it stands.
TEST(ReadResultRow, SplitsTheMarkersOffTheNote) {
    const std::vector<NoteCase> cases = {
        {"", "", false, false},
        {"The End.  CAP=POP", "The End.  CAP=POP", false, false},
        {"Size>2500.00 CAP=not", "Size>2500.00", false, true},
        {"TF=not", "", true, false},
        {"CAP=not", "", false, true},
        {"TF=not CAP=not", "", true, true},
        {"Res<0 TF=not CAP=not", "Res<0", true, true},
        // A marker is a word of its own.
        {"XCAP=not", "XCAP=not", false, false},
    };
    // Written without a note, so that each case can put its own text behind the same columns.
    const std::string row = FormatResultRow(State(38, 2500, 1, 2500, 0, 0, 0), true, "");
    for (const NoteCase& c : cases) {
        SCOPED_TRACE(c.afterColumns);
        // The blank keeps the text apart from the last column; without it CAP=not would stick to
        // the number. An empty case adds nothing, not even the blank.
        const std::string line = *c.afterColumns ? row + " " + c.afterColumns : row;
        const auto values = ReadResultRow(line, true);
        ASSERT_TRUE(values.has_value());
        EXPECT_EQ(values->Note, c.afterColumns);
        EXPECT_EQ(values->TurnNote, c.turnNote);
        EXPECT_EQ(values->TfOff, c.tfOff);
        EXPECT_EQ(values->CapOff, c.capOff);
    }
}

TEST(ReadResultRow, LinesThatAreNoRowOfTheLayoutGiveNothing) {
    // Has eight columns: Turn, Pop, Col, L, IND, CAP, %POP and %IND. Size and Res would make ten.
    const std::string plainRow = FormatResultRow(State(1, 1000, 10, 1000, 0, 0, 0), false, "");
    EXPECT_FALSE(ReadResultRow("", false));
    EXPECT_FALSE(ReadResultRow("    ", false));
    EXPECT_FALSE(ReadResultRow("=========================================================", false));
    EXPECT_FALSE(ReadResultRow("Turn|  Pop  |  Col  |", false));
    // Eleven words are enough to fill eight columns, so the line has to be refused for not being
    // numbers.
    EXPECT_FALSE(ReadResultRow("ON 5 COL = 3 and some more words of text", false));
    // Eight columns, but not all of them numbers.
    EXPECT_FALSE(ReadResultRow("   1 1000.00 abc 250.00 0.00 0.00 100.0 0.0", false));
    // Turn must be a whole number, although the other columns take decimals.
    EXPECT_FALSE(ReadResultRow(" 1.5 1000.00 0.00 250.00 0.00 0.00 100.0 0.0", false));
    // A row without Size and Res read as one with them is two columns short.
    EXPECT_FALSE(ReadResultRow(plainRow, true));
    // The same row is accepted in its own layout, so the refusal above comes from the layout
    // alone.
    EXPECT_TRUE(ReadResultRow(plainRow, false));
}

// What FloatToStrPadded writes for values that are no numbers.
TEST(ReadResultRow, ValuesThatAreNoNumbersAreReadAsTheTableWritesThem) {
    const auto values =
        ReadResultRow("   4 1000.00    -INF  250.00     INF     NAN 100.0   0.0", false);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->Cap.Text, "NAN");
    // NaN is not equal to itself, so EXPECT_EQ would fail even for the right value.
    EXPECT_TRUE(std::isnan(values->Cap.Value));
    EXPECT_EQ(values->Ind.Value, INFINITY);
    EXPECT_EQ(values->Col.Value, -INFINITY);
}

// Gives a data file as lines, the form in which ReadResultTable takes a table. The name may
// include a subfolder.
Lines DataFile(const char* name) {
    return SplitLines(test::ReadFileBytes(std::string(KVORN_TEST_DATA) + "/simulation/" + name));
}

// A variant's "Result.txt" as the program stored it: the terraforming layout, values wider
// than their columns, both markers, and the report's footer lines under the closing rule.
TEST(ReadResultTable, ReadsAStoredResultWithItsFooterLines) {
    const ResultTable table = ReadResultTable(DataFile("stored_result/Result.txt"));
    EXPECT_EQ(table.Layout, ResultTableLayout::WithSizeAndRes);
    EXPECT_TRUE(table.Closed);
    EXPECT_EQ(table.SkippedLines, 0u);
    EXPECT_EQ(table.GameLine, "Game= velmora_17  Planet=12  Name=Beta");
    EXPECT_EQ(table.VariantLine, "Variant=2  Turn= 40");
    // The rows are indexed below and reached through front and back, so a wrong count has to stop
    // the test.
    ASSERT_EQ(table.Rows.size(), 19u);
    // The turns run on without a gap from the variant's turn 40, so 19 rows end at turn 58.
    for (std::size_t i = 0; i < table.Rows.size(); ++i) {
        EXPECT_EQ(table.Rows[i].Turn.Value, 40 + static_cast<double>(i));
    }
    const ResultRow& first = table.Rows.front();
    EXPECT_EQ(first.Size.Value, 9000);
    EXPECT_EQ(first.Res.Value, 10);
    EXPECT_EQ(first.L.Value, 2250);
    // A marker standing alone sets its flag and leaves the turn's own note empty.
    EXPECT_TRUE(table.Rows[1].TfOff);
    EXPECT_TRUE(table.Rows[1].TurnNote.empty());
    // Row 6 is turn 46. Its 10000.00 has eight characters in a column of seven, so the values
    // after it are shifted and cannot be found by fixed positions.
    const ResultRow& ceiling = table.Rows[6];
    EXPECT_EQ(ceiling.Size.Text, "10000.00");
    EXPECT_EQ(ceiling.Pop.Value, 10000);
    EXPECT_EQ(ceiling.Col.Value, 420.49);
    EXPECT_EQ(ceiling.TurnNote, "Size>10000.00");
    EXPECT_TRUE(table.Rows[10].CapOff);
    const ResultRow& last = table.Rows.back();
    EXPECT_EQ(last.Turn.Text, "58");
    EXPECT_EQ(last.Ind.Text, "10000.00");
    EXPECT_EQ(last.Cap.Value, 1548.15);
    EXPECT_EQ(last.TurnNote, "The End.  CAP=POP");
}

// The run's own tables, as Memo1 holds them after Calculate.
TEST(ReadResultTable, ReadsTheTablesOfACalculation) {
    struct GoldenCase {
        const char* file;
        ResultTableLayout layout;
        // Includes the initial row for turn 0, so 12 rows reach turn 11 when none is missing.
        std::size_t rows;
        const char* lastNote;
    };
    for (const GoldenCase& c :
         {GoldenCase{"basic_run.txt", ResultTableLayout::WithoutSizeAndRes, 12,
                     "The End.  CAP=POP"},
          GoldenCase{"terraforming_run.txt", ResultTableLayout::WithSizeAndRes, 53,
                     "The End.  CAP=POP"}}) {
        SCOPED_TRACE(c.file);
        const Lines lines = DataFile(c.file);
        const ResultTable table = ReadResultTable(lines);
        EXPECT_EQ(table.Layout, c.layout);
        EXPECT_TRUE(table.Closed);
        EXPECT_EQ(table.SkippedLines, 0u);
        ASSERT_EQ(table.Rows.size(), c.rows);
        EXPECT_EQ(table.Rows.back().TurnNote, c.lastNote);
        EXPECT_EQ(table.Rows.front().Turn.Value, 0);
    }
    const ResultTable terraforming = ReadResultTable(DataFile("terraforming_run.txt"));
    EXPECT_EQ(terraforming.Rows[38].TurnNote, "Size>2500.00");
    EXPECT_EQ(terraforming.Rows[1].Size.Value, 1025);
    EXPECT_EQ(terraforming.Rows[1].Res.Value, 9.25);
}

// Lines of text and what reading them must report. Without a heading of a known layout there are
// no rows and nothing counts as skipped.
struct TableCase {
    const char* name;
    Lines lines;
    ResultTableLayout layout;
    std::size_t rows;
    // Needs the closing rule; the rule under the heading does not count as one.
    bool closed;
    // Counts the lines between heading and closing rule that are no rows of the layout. Blank
    // lines and the rule under the heading are left out of the count.
    std::size_t skipped;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class TableText : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableText, IsReadAsAPlayerReadsIt) {
    const TableCase& c = GetParam();
    const ResultTable table = ReadResultTable(c.lines);
    EXPECT_EQ(table.Layout, c.layout);
    EXPECT_EQ(table.Rows.size(), c.rows);
    EXPECT_EQ(table.Closed, c.closed);
    EXPECT_EQ(table.SkippedLines, c.skipped);
}

const std::string Row0 = "   0 1000.00    0.00  250.00    0.00    0.00 100.0   0.0";
// The figures fit together: L is 0.25 * 1000 + 0.75 * 49.02 = 286.76, and 49.02 is 4.9 percent of
// 1000.
const std::string Row1 = "   1 1000.00   10.00  286.76   49.02    0.00 100.0   4.9";
// The plus signs set this line apart from Closing, which ends the table.
const std::string Rule = "====+=======+=======+=======+=======+=======+=====+=====+";
const std::string Closing = "=========================================================";

// Made with a fixed date text, so the case does not depend on the clock.
Lines Guide() { return DescriptionLines("01.02.2024 10:20:30"); }

// In EditedByThePlayer two rows are read, the remark counts as skipped, the empty line does not,
// and the Row0 after Closing is neither read nor counted. In HeadingOfTheOtherLayout both rows are
// two columns short, so they count as skipped and none is read.
std::vector<TableCase> TableCases() {
    return {
        {"Empty", {}, ResultTableLayout::Unknown, 0, false, 0},
        // The guide shown in the result memo holds no table at all.
        {"TheGuide", Guide(), ResultTableLayout::Unknown, 0, false, 0},
        // A new window's memo: a heading of another layout, no %POP and %IND.
        {"FirstStart",
         {"============================================================+",
          "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |",
          "====+=======+=======+=======+=======+=======+=======+=======+"},
         ResultTableLayout::Unknown,
         0,
         false,
         0},
        // A run that ended in a fault keeps its rows without a closing rule.
        {"EndedByAFault",
         {"Date : 01.02.2024", HeadingWithoutTerraforming, Rule, Row0, Row1},
         ResultTableLayout::WithoutSizeAndRes,
         2,
         false,
         0},
        // A Size of 0 faults before the initial row: only the heading block.
        {"NoRows", {HeadingWithTerraforming, Rule}, ResultTableLayout::WithSizeAndRes, 0, false, 0},
        {"HeadingWithBlanksAfterIt",
         {std::string(HeadingWithoutTerraforming) + "   ", Rule, Row0, Closing},
         ResultTableLayout::WithoutSizeAndRes,
         1,
         true,
         0},
        {"EditedByThePlayer",
         {HeadingWithoutTerraforming, Rule, Row0, "my remark", "", Row1, Closing, Row0},
         ResultTableLayout::WithoutSizeAndRes,
         2,
         true,
         1},
        // Rows of the other layout are no rows of this one.
        {"HeadingOfTheOtherLayout",
         {HeadingWithTerraforming, Rule, Row0, Row1},
         ResultTableLayout::WithSizeAndRes,
         0,
         false,
         2},
    };
}

// The names end up in the test names, so two cases must not share one.
INSTANTIATE_TEST_SUITE_P(Cases, TableText, ::testing::ValuesIn(TableCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Each row knows the line it was read from, so that the lines a player selected give their
// own rows; the closing rule ends the table also with blanks after it.
TEST(ReadResultTable, EachRowKeepsTheIndexOfItsLine) {
    const ResultTable table = ReadResultTable(
        {"Date : 01.02.2024", HeadingWithoutTerraforming, Rule, Row0, "my remark", "", Row1,
         Closing + "  ", Row0});
    ASSERT_EQ(table.Rows.size(), 2u);
    EXPECT_TRUE(table.Closed);
    EXPECT_EQ(table.Rows[0].Line, 3u);
    EXPECT_EQ(table.Rows[1].Line, 6u);
    EXPECT_EQ(table.Rows[1].Turn.Text, "1");
}

}  // namespace
}  // namespace kvorn
