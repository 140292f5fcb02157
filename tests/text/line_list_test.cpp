/*
 * Compares MemoryLineList with a plain vector of strings that goes through the same changes. One
 * part loads whole texts and takes SplitLines as the measure of where lines begin and end. The
 * other changes lines thousands of times and reads them back both singly and as a vector, with the
 * revision number rising along the way.
 */
#include "text/line_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "text/str.h"

namespace kvorn {
namespace {

using Lines = std::vector<std::string>;

struct TextCase {
    const char* name;
    std::string text;
};
// GoogleTest finds this by argument type and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class MemoryLineListText : public ::testing::TestWithParam<TextCase> {};

// A text taken whole gives the lines that splitting it gives.
TEST_P(MemoryLineListText, HoldsTheLinesOfTheText) {
    MemoryLineList list({"old"});
    list.SetText(GetParam().text);
    const Lines expected = SplitLines(GetParam().text);
    ASSERT_EQ(list.Count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list.LineText(i), expected[i]);
    EXPECT_EQ(list.Lines(), expected);
    // Each line gets CR LF on the way out, whatever break it came with: "a\r\nbb" comes back as
    // "a\r\nbb\r\n".
    std::string withEnds;
    for (const std::string& line : expected) withEnds += line + "\r\n";
    EXPECT_EQ(list.TextWithLineEnds(), withEnds);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryLineListText,
                         ::testing::Values(TextCase{"Empty", ""}, TextCase{"CrLf", "a\r\nbb\r\n"},
                                           TextCase{"NoBreakAtTheEnd", "a\r\nbb"},
                                           TextCase{"LoneCrAndLf", "a\rb\nc"},
                                           TextCase{"EmptyLinesInside", "\r\n\r\r\n\n\nx\r\n"},
                                           TextCase{"LfCr", "a\n\rb"},
                                           TextCase{"OnlyBreaks", "\r\n\r\n"},
                                           TextCase{"NulAndTab", std::string("a\0b\tc\r\n", 7)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines replaced by shorter and longer ones, many times over, so that the list tidies its
// text: every line stays what it was set to, read one by one and as the vector, whether the
// vector was asked for before the changes or only after them.
TEST(MemoryLineList, ReplacedLinesStayInPlaceAndTheVectorFollows) {
    for (const bool vectorFirst : {false, true}) {
        SCOPED_TRACE(vectorFirst);
        MemoryLineList list;
        list.SetText("ON 1 COL = 1\r\nON 2 COL = 2\r\nON 3 COL = 3\r\n");
        Lines expected = {"ON 1 COL = 1", "ON 2 COL = 2", "ON 3 COL = 3"};
        if (vectorFirst) {
            ASSERT_EQ(list.Lines(), expected);
        }
        std::uint64_t revision = list.Revision();
        for (int i = 0; i < 3000; ++i) {
            const std::size_t index = static_cast<std::size_t>(i) % expected.size();
            // Every third line is empty and the others have i % 700 characters, so lengths swing
            // between 0 and 699.
            std::string line = i % 3 ? std::string(static_cast<std::size_t>(i % 700), 'x') : "";
            list.SetLine(index, line);
            expected[index] = line;
            // Lines are added at i = 0, 500 and so on up to 2500, so the list grows from 3 lines
            // to 9 and the index cycle changes with it.
            if (i % 500 == 0) {
                list.Add("added");
                expected.push_back("added");
            }
            ASSERT_GT(list.Revision(), revision);
            revision = list.Revision();
        }
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(list.LineText(i), expected[i]);
        EXPECT_EQ(list.Lines(), expected);
        // The count itself is the first index out of range, for writing as for reading.
        EXPECT_THROW(list.SetLine(expected.size(), "x"), std::out_of_range);
        EXPECT_THROW(static_cast<void>(list.LineText(expected.size())), std::out_of_range);
        list.Clear();
        EXPECT_EQ(list.Count(), 0u);
        EXPECT_TRUE(list.Lines().empty());
        EXPECT_GT(list.Revision(), revision);
    }
}

}  // namespace
}  // namespace kvorn
