#include "cli/summary_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/calculation_run.h"
#include "simulation/planet_model.h"

namespace kvorn {
namespace {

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

struct RowCase {
    const char* name;
    PlanetState state;
    bool withSizeAndRes;
    std::string note;
    ResultRowValues expected;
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
        const std::string row = FormatResultRow(c.state, c.withSizeAndRes, c.note);
        const auto values = ReadResultRow(row, c.withSizeAndRes);
        ASSERT_TRUE(values.has_value()) << c.name << ": " << row;
        EXPECT_EQ(values->Turn, c.expected.Turn) << c.name;
        EXPECT_EQ(values->Pop, c.expected.Pop) << c.name;
        EXPECT_EQ(values->Ind, c.expected.Ind) << c.name;
        EXPECT_EQ(values->Cap, c.expected.Cap) << c.name;
        EXPECT_EQ(values->Note, c.expected.Note) << c.name;
    }
}

TEST(ReadResultRow, MarkersAfterTheNoteStayWithIt) {
    const std::string row =
        FormatResultRow(State(38, 2500, 1, 2500, 0, 0, 0), true, "Size>2500.00") + " CAP=not";
    EXPECT_EQ(ReadResultRow(row, true)->Note, "Size>2500.00 CAP=not");
}

TEST(ReadResultRow, LinesThatAreNoRowOfTheLayoutGiveNothing) {
    const std::string plainRow = FormatResultRow(State(1, 1000, 10, 1000, 0, 0, 0), false, "");
    EXPECT_FALSE(ReadResultRow("", false));
    EXPECT_FALSE(ReadResultRow("    ", false));
    EXPECT_FALSE(ReadResultRow("=========================================================", false));
    EXPECT_FALSE(ReadResultRow("Turn|  Pop  |  Col  |", false));
    // A row without Size and Res read as one with them is two columns short.
    EXPECT_FALSE(ReadResultRow(plainRow, true));
    EXPECT_TRUE(ReadResultRow(plainRow, false));
}

SummaryLine Line(std::string game, std::string planet, std::string name, std::string variant,
                 std::string start, std::string last, std::string note, std::string pop,
                 std::string ind, std::string cap) {
    return {game, planet, name, variant, start, last, note, pop, ind, cap};
}

TEST(FormatSummary, ColumnsAreAsWideAsTheirWidestEntry) {
    const std::vector<std::string> text = FormatSummary({
        Line("g1", "12", "Alpha", "1", "0", "49", "The End.  CAP=POP", "2500.00", "2500.00",
             "91.65"),
        Line("a longer game", "305", "B", "10", "140", "441", "OutOfRange. Turns>300", "12345.00",
             "0.00", "1234567.00"),
    });
    const std::vector<std::string> expected = {
        "Game           Planet  Name   Variant  Start  Last  Note                        Pop"
        "      IND         CAP",
        "g1                 12  Alpha        1      0    49  The End.  CAP=POP       2500.00"
        "  2500.00       91.65",
        "a longer game     305  B           10    140   441  OutOfRange. Turns>300  12345.00"
        "     0.00  1234567.00",
    };
    EXPECT_EQ(text, expected);
}

TEST(FormatSummary, UnknownValuesStayBlankAndNoLineEndsInBlanks) {
    const std::vector<std::string> text = FormatSummary({
        Line("", "", "", "", "", "", "no such directory: Var9", "", "", ""),
        Line("g", "0", "\xc0\xeb\xfc\xf4\xe0", "3", "0", "",
             "'abc' is not a valid floating point value", "", "", ""),
        Line("g", "0", "N", "3", "0", "0", "Floating point division by zero", "1000.00", "0.00",
             "0.00"),
    });
    const std::vector<std::string> expected = {
        "Game  Planet  Name   Variant  Start  Last  Note                                       "
        "    Pop   IND   CAP",
        "                                           no such directory: Var9",
        // Five CP1251 letters take five columns.
        "g          0  \xc0\xeb\xfc\xf4\xe0        3      0        'abc' is not a valid floating "
        "point value",
        "g          0  N            3      0     0  Floating point division by zero            "
        "1000.00  0.00  0.00",
    };
    EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace kvorn
