#include "import/planet_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kvorn {
namespace {

// What a line gives, every value as its text.
struct LineValues {
    std::int32_t number;
    std::string name, size, res, pop, col, ind, cap, race;
    bool unowned;
    bool operator==(const LineValues&) const = default;
};

void PrintTo(const LineValues& v, std::ostream* os) {
    *os << "{" << v.number << " \"" << v.name << "\" size " << v.size << " res " << v.res
        << " pop " << v.pop << " col " << v.col << " ind " << v.ind << " cap " << v.cap
        << " race " << v.race << (v.unowned ? " unowned}" : "}");
}

LineValues ValuesOf(const PlanetLine& p) {
    return {p.Number, p.Name, p.Size, p.Res, p.Pop, p.Col, p.Ind, p.Cap, p.Race, p.Unowned};
}

const std::string ClientHeader = "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE";

// A game's table: the player's planets (one named with a blank), an uninhabited line, an
// unidentified line and a planet of another race, in the client's order.
const std::vector<std::string> GameTable = {
    ClientHeader,
    "17\tEarth\t1000.00\t950.50\t300.25\t10.00\tCapital\t12.5\t3.0\t2.25\t800\tHumans",
    "18\tNew Hope\t800.00\t400.00\t100.00\t5.00\tCapital\t1.5\t0.0\t0.00\t200\tHumans",
    "",
    "5\tRock\t500\t0\t0\t3.5\t7.5\t1.5\t2.5\t0\tUninhabited",
    "6\t#6\t2500\t0\t0\t1.2\tc7\tm8\tk9\tUnidentified",
    "7\tStone\t600\t0\t0\t4.5\t8.5\t2.5\t3.5\t0\tUninhabited",
    "30\tKlaat\t900.00\t900.00\t900.00\t9.00\tCapital\t0.0\t0.0\t0.00\t900\tZorgs",
};

TEST(PlanetTable, ReadsEveryPlanetLineOnItsOwn) {
    const std::optional<std::vector<PlanetLine>> planets = ReadPlanetTable(GameTable);
    ASSERT_TRUE(planets);
    std::vector<LineValues> read;
    std::vector<std::size_t> lines;
    for (const PlanetLine& planet : *planets) {
        read.push_back(ValuesOf(planet));
        lines.push_back(planet.Line);
    }
    const std::vector<LineValues> expected = {
        {17, "Earth", "1000.00", "10.00", "950.50", "2.25", "300.25", "12.5", "Humans", false},
        {18, "New Hope", "800.00", "5.00", "400.00", "0.00", "100.00", "1.5", "Humans", false},
        // Each unowned line is shifted by one word, the second as the first: the header's
        // entries are not lowered again and again.
        {5, "Rock", "500", "3.5", "0", "2.5", "0", "7.5", "Uninhabited", true},
        {6, "#6", "2500", "1.2", "0", "k9", "0", "c7", "", true},
        {7, "Stone", "600", "4.5", "0", "3.5", "0", "8.5", "Uninhabited", true},
        {30, "Klaat", "900.00", "9.00", "900.00", "0.00", "900.00", "0.0", "Zorgs", false},
    };
    EXPECT_EQ(read, expected);
    EXPECT_EQ(lines, (std::vector<std::size_t>{1, 2, 4, 5, 6, 7})) << "the empty line holds no planet";
}

TEST(PlanetTable, LeavesTheGivenColumnsAsTheHeaderSetThem) {
    PlanetTableColumns columns;
    columns.Money = 3;
    ASSERT_TRUE(ReadPlanetTable(columns, GameTable));
    EXPECT_EQ(columns.Money, 8) << "set by the header, then not lowered by the unowned lines";
    EXPECT_EQ(columns.Race, 12);
}

struct TableLineCase {
    const char* name;
    std::string header;
    std::string line;
    LineValues expected;
};

void PrintTo(const TableLineCase& c, std::ostream* os) { *os << c.name; }

class PlanetTableLine : public ::testing::TestWithParam<TableLineCase> {};

TEST_P(PlanetTableLine, GivesTheColumnsValues) {
    const TableLineCase& c = GetParam();
    const std::optional<std::vector<PlanetLine>> planets = ReadPlanetTable({c.header, c.line});
    ASSERT_TRUE(planets);
    ASSERT_EQ(planets->size(), 1u);
    EXPECT_EQ(ValuesOf(planets->front()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PlanetTableLine,
    ::testing::Values(
        // The name stands first in this header: every column is after it.
        TableLineCase{"NameFirstWithTwoWords", "NAME NUM SIZE POP IND RES PRODUCTION $ MAT COL L RACE",
                 "Big Rock 4 500 1 2 3.5 x 7 8 9 10 Humans",
                 {4, "Big Rock", "500", "3.5", "1", "9", "2", "7", "Humans", false}},
        // The name last: no column after it moves.
        TableLineCase{"NameLastWithTwoWords", "NUM SIZE POP IND RES PRODUCTION $ MAT COL L RACE NAME",
                 "4 500 1 2 3.5 x 7 8 9 10 Humans Big Rock",
                 {4, "Big Rock", "500", "3.5", "1", "9", "2", "7", "Humans", false}},
        // Words beyond the header's count belong to the name also on a shorter header line
        // with extra columns of its own.
        TableLineCase{"ExtraColumnsAndTwoWords",
                 "# NUM Owner NAME SIZE POP IND RES PRODUCTION $ MAT COL L RACE Orbit",
                 "1 17 me New Earth 1000 950 300 10 Capital 12.5 3.0 2.25 800 Humans 4",
                 {17, "New Earth", "1000", "10", "950", "2.25", "300", "12.5", "Humans", false}},
        // A line as long as the header is read as it stands, unowned or not.
        TableLineCase{"UninhabitedAsLongAsTheHeader", ClientHeader,
                 "5\tRock\t500\t0\t0\t3.5\t-\t7.5\t1.5\t2.5\t0\tUninhabited",
                 {5, "Rock", "500", "3.5", "0", "1.5", "0", "-", "0", true}},
        TableLineCase{"ShorterLineGivesEmptyTexts", ClientHeader, "17\tEarth\t1000",
                 {17, "Earth", "1000", "", "", "", "", "", "", false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlanetTable, RejectedHeaderGivesNothing) {
    EXPECT_FALSE(ReadPlanetTable({"NUM NAME SIZE", "1 a 2"}));
    EXPECT_FALSE(ReadPlanetTable(std::vector<std::string>{}));
    const std::optional<std::vector<PlanetLine>> headerOnly = ReadPlanetTable({ClientHeader, "  \t"});
    ASSERT_TRUE(headerOnly);
    EXPECT_TRUE(headerOnly->empty());
}

}  // namespace
}  // namespace kvorn
