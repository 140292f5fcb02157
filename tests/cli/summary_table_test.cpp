/*
 * Checks how FormatSummary lays out the lines of a comparison as text: a heading first, then one
 * row per line, each column as wide as its widest entry or its heading, with two blanks between
 * columns.
 */
#include "cli/summary_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvorn {
namespace {

// The arguments fill SummaryLine by position, so their order must stay that of its fields; the
// note comes before the three amounts.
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
    // "a longer game" makes the first column 13 wide, while Planet keeps the 6 of its heading, as
    // "305" is shorter. Texts stand at the left of their column, numbers and their headings at the
    // right.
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
    // Blank cells before a note are still padded: six columns of 4, 6, 5, 7, 5 and 4 with their
    // gaps put the first note at column 43, under its heading. After the last filled cell nothing
    // is padded.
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
