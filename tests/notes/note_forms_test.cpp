#include "notes/note_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The forms are read by eye in a fixed-pitch font, so their shape is checked line by line:
// lengths, leading blanks, the rules and the column marks that have to line up.
namespace kvorn {
namespace {

std::size_t LeadingBlanks(const std::string& line) {
    std::size_t n = 0;
    while (n < line.size() && line[n] == ' ') ++n;
    return n;
}

std::vector<std::size_t> PositionsOf(const std::string& line, char mark) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == mark) positions.push_back(i);
    }
    return positions;
}

bool IsSubset(const std::vector<std::size_t>& part, const std::vector<std::size_t>& whole) {
    return std::includes(whole.begin(), whole.end(), part.begin(), part.end());
}

// The expected shape of one line: its length in bytes, its leading blanks and, for a rule,
// the one character it is made of.
struct Shape {
    std::size_t length;
    std::size_t leading = 0;
    char ruleOf = 0;
};

const Shape Empty{0};
const Shape Title{33};
const Shape Planet{19};
const Shape Production{27};
const Shape ColCap{9};
const Shape DoubleRule{92, 0, '='};
const Shape Heading1{88};
const Shape Heading2{78, 1};
const Shape SingleRule{92, 0, '-'};
const Shape NoteRow{78, 6};
const Shape Stars{34, 0, '*'};
const Shape TableRule{140, 0, '-'};
const Shape TableLine{140, 0};
const Shape TableIndented{140, 4};

struct FormCase {
    const char* name;
    std::function<std::vector<std::string>()> lines;
    std::vector<Shape> shapes;
};
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class FormShape : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormShape, EveryLineHasItsLengthLeadingBlanksAndRule) {
    const FormCase& c = GetParam();
    const std::vector<std::string> lines = c.lines();
    ASSERT_EQ(lines.size(), c.shapes.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": \"" + lines[i] + "\"");
        const Shape& s = c.shapes[i];
        // Lengths count bytes: a letter left in UTF-8 would make the line longer.
        EXPECT_EQ(lines[i].size(), s.length);
        EXPECT_EQ(LeadingBlanks(lines[i]), s.leading);
        if (s.ruleOf != 0) {
            EXPECT_EQ(lines[i], std::string(s.length, s.ruleOf));
        }
        EXPECT_EQ(lines[i].find('?'), std::string::npos) << "a letter the conversion missed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notes, FormShape,
    ::testing::Values(
        FormCase{"NoteForm",
                 NoteFormLines,
                 {Title, Empty, Planet, Production, ColCap, DoubleRule, Heading1, Heading2,
                  SingleRule, NoteRow, NoteRow, NoteRow, NoteRow, DoubleRule}},
        FormCase{"TurnBlock",
                 TurnBlockLines,
                 {Empty, Title, Planet, Production, ColCap, DoubleRule, Heading1, Heading2,
                  SingleRule, NoteRow, NoteRow, NoteRow, DoubleRule, Empty, Stars, Empty}},
        FormCase{"TableForm",
                 TableFormLines,
                 {TableRule, TableIndented, TableLine, TableIndented, TableRule, TableIndented,
                  TableIndented, TableIndented, TableIndented, TableIndented, TableIndented,
                  TableIndented, TableIndented, TableIndented, TableRule}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NoteForms, NoLineEndsWithABlank) {
    // An empty line is an empty text, never a blank; no line carries trailing blanks.
    for (const auto& lines : {NoteFormLines(), TurnBlockLines(), TableFormLines()}) {
        for (const std::string& line : lines) {
            if (!line.empty()) {
                EXPECT_NE(line.back(), ' ') << line;
            }
        }
    }
}

TEST(NoteForms, CyrillicTextIsCp1251) {
    const std::vector<std::string> note = NoteFormLines();
    EXPECT_EQ(note[0], "********** \xD5\xEE\xE4 N ___ ************");             // "Ход"
    EXPECT_TRUE(note[6].ends_with("|\xCF\xD0\xC8\xCC\xC5\xD7\xC0\xCD\xC8\xC5"));  // "ПРИМЕЧАНИЕ"
    EXPECT_EQ(note[4], "COL-CAP :");
}

TEST(NoteForms, NoteColumnsLineUpAcrossHeadingsAndRows) {
    const std::vector<std::string> note = NoteFormLines();
    const std::vector<std::size_t> heading1 = PositionsOf(note[6], '|');
    const std::vector<std::size_t> heading2 = PositionsOf(note[7], '|');
    const std::vector<std::size_t> row = PositionsOf(note[9], ':');
    EXPECT_EQ(heading1.size(), 4u);
    EXPECT_EQ(heading2.size(), 12u);
    EXPECT_EQ(heading2, row) << "the empty rows put ':' where the heading has '|'";
    EXPECT_TRUE(IsSubset(heading1, heading2)) << "the groups close on a column boundary";
}

TEST(NoteForms, TableColumnsLineUpAcrossHeadingsAndRows) {
    const std::vector<std::string> table = TableFormLines();
    const std::vector<std::size_t> planets = PositionsOf(table[1], '|');
    const std::vector<std::size_t> heading = PositionsOf(table[2], '|');
    const std::vector<std::size_t> cargo = PositionsOf(table[3], '|');
    EXPECT_EQ(cargo.size(), 25u);
    EXPECT_EQ(PositionsOf(table[5], '|'), cargo);
    EXPECT_TRUE(IsSubset(heading, cargo));
    EXPECT_TRUE(IsSubset(planets, heading));
    EXPECT_EQ(planets, (std::vector<std::size_t>{4, 49, 94, 139}));
    for (std::size_t i = 1; i < 14; ++i) {
        if (i == 4) continue;  // line 5 is a rule
        EXPECT_EQ(table[i].back(), '|') << "line " << i + 1;
    }
}

TEST(NoteForms, TurnBlockIsTheNoteFormWithItsOwnOpeningAndClosing) {
    // The turn block drops the empty line under the title and one empty row, and adds an
    // empty line before the title and a star rule between empty lines at the end.
    std::vector<std::string> expected = NoteFormLines();
    expected.erase(expected.begin() + 1);              // the empty line under the title
    expected.erase(expected.begin() + 8);              // one of the four empty rows
    expected.insert(expected.begin(), std::string());  // the opening empty line
    expected.insert(expected.end(), {"", std::string(34, '*'), ""});
    EXPECT_EQ(TurnBlockLines(), expected);
}

// Line numbers below count from 1, as the player reads them.
TEST(Description, HasItsLinesWithTheDateFirst) {
    const std::string now = "19.12.2024 3:07:45";
    const std::vector<std::string> lines = DescriptionLines(now);
    ASSERT_EQ(lines.size(), 49u);
    EXPECT_EQ(lines[0], now);
    EXPECT_EQ(lines[1], "Velmora");
    EXPECT_EQ(lines[2], std::string(28, ' ') + "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 Kvorn_2.exe");
    EXPECT_TRUE(lines[4].ends_with(" : 1.05 (20.05.2003)"));
    EXPECT_EQ(lines[47], ":)");
}

TEST(Description, EmptyLinesAreExactlyTheListedOnesAndHoldNoBlank) {
    const std::vector<std::size_t> emptyLines = {6, 10, 16, 29, 35, 44, 45, 47, 49};
    const std::vector<std::string> lines = DescriptionLines("now");
    for (std::size_t n = 2; n <= lines.size(); ++n) {
        const bool listed = std::find(emptyLines.begin(), emptyLines.end(), n) != emptyLines.end();
        EXPECT_EQ(lines[n - 1].empty(), listed) << "line " << n << ": \"" << lines[n - 1] << "\"";
    }
}

TEST(Description, LeadingBlanksPlaceEachLine) {
    struct Lead {
        std::size_t line;
        std::size_t blanks;
    };
    const std::vector<Lead> leads = {
        {3, 28}, {4, 13}, {5, 27}, {12, 1}, {13, 3}, {14, 5}, {15, 5}, {17, 3}, {18, 5}, {19, 1},
        {20, 1}, {21, 1}, {22, 4}, {23, 4}, {24, 4}, {25, 1}, {26, 1}, {27, 4}, {28, 4}, {31, 1},
        {32, 1}, {33, 4}, {34, 1}, {37, 2}, {38, 2}, {39, 2}, {40, 2}, {41, 2}, {42, 2}, {43, 2}};
    const std::vector<std::string> lines = DescriptionLines("now");
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        std::size_t expected = 0;
        for (const Lead& l : leads) {
            if (l.line == n) expected = l.blanks;
        }
        EXPECT_EQ(LeadingBlanks(lines[n - 1]), expected) << "line " << n;
    }
}

TEST(Description, OnlyLine36EndsWithABlank) {
    const std::vector<std::string> lines = DescriptionLines("now");
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const std::string& line = lines[n - 1];
        EXPECT_EQ(!line.empty() && line.back() == ' ', n == 36) << "line " << n;
    }
    EXPECT_EQ(lines[35], "\xCF\xF0\xE8\xEC\xE5\xF0\xFB \xEA\xEE\xEC\xE0\xED\xE4 : ");
}

TEST(Description, DashesOfTheKeywordListStandInOneColumn) {
    const std::vector<std::string> lines = DescriptionLines("now");
    for (std::size_t n : {19, 20, 25, 26}) EXPECT_EQ(lines[n - 1].find('-'), 12u) << "line " << n;
    for (std::size_t n : {27, 28}) EXPECT_EQ(lines[n - 1].find('-'), 10u) << "line " << n;
}

TEST(Description, EveryLetterConvertedToOneByte) {
    // The description holds no "?" of its own, so any "?" is a letter the conversion missed.
    const std::vector<std::string> lines = DescriptionLines("now");
    for (std::size_t n = 2; n <= lines.size(); ++n) {
        const std::string& line = lines[n - 1];
        EXPECT_EQ(line.find('?'), std::string::npos) << "line " << n;
        // Cyrillic letters of CP1251 are single bytes from 0xC0; UTF-8 would show 0xD0/0xD1
        // lead bytes followed by 0x80..0xBF continuation bytes.
        for (char c : line) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0x20 && (byte < 0x80 || byte >= 0xC0)) << "line " << n;
        }
    }
}

}  // namespace
}  // namespace kvorn
