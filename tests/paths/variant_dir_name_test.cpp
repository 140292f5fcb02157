/*
 * Checks how the names of a variant turn into its directory and its report's file name, and how a
 * number is read back from a directory name. VariantDirOf and ReportFileNameOf get the same
 * VariantNames and are compared side by side, so a change to one alone shows up.
 * NormalisedVariantNames is tested separately: it trims the fields and fills in the empty ones.
 * VariantDirName and VariantNumberOfDirName must undo each other.
 */
#include "paths/variant_dir_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace kvorn {
namespace {

struct NameCase {
    const char* name;
    // In order: game, planet number, the number's text, planet name, variant text. The number only
    // decides whether "#" and its text or the planet name is used; the text is what gets written.
    VariantNames names;
    const char* expectedDir;  // below the home directory, written with "/"
    const char* expectedReport;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NameCase.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class VariantDirNameTest : public testing::TestWithParam<NameCase> {};

// The directory and the report's name come from one rule: the report's planet piece is the
// directory's, so the report always names the planet its directory does.
TEST_P(VariantDirNameTest, DirectoryAndReportNameShareTheRule) {
    const NameCase& c = GetParam();
    const std::filesystem::path home = std::filesystem::path("/calc") / "";
    const std::filesystem::path expected =
        std::filesystem::path(std::string("/calc/") + c.expectedDir).make_preferred();
    // A path's closing separator counts in this comparison, so the result must end in one as the
    // expected directories do.
    EXPECT_EQ(VariantDirOf(home, c.names), expected);
    EXPECT_EQ(ReportFileNameOf(c.names), c.expectedReport);
}

// Unfit characters are replaced one for one: "../x" becomes "___x" and the directory "Var___x".
// Zero and negative numbers both fall back to the planet name.
INSTANTIATE_TEST_SUITE_P(Cases, VariantDirNameTest,
                         testing::Values(NameCase{"PlanetNumber",
                                                  {"game1", 12, "12", "Alpha", "1"},
                                                  "!game1/#12/Var1/",
                                                  "#12(game1).txt"},
                                         NameCase{"PlanetName",
                                                  {"game1", 0, "0", "Alpha.b", "2"},
                                                  "!game1/Alpha_b/Var2/",
                                                  "Alpha_b(game1).txt"},
                                         NameCase{"NegativeNumberTakesTheName",
                                                  {"g", -3, "-3", "Beta", "1"},
                                                  "!g/Beta/Var1/",
                                                  "Beta(g).txt"},
                                         NameCase{"UnfitCharactersEverywhere",
                                                  {"a/b", 0, "0", "..", "../x"},
                                                  "!a_b/__/Var___x/",
                                                  "__(a_b).txt"},
                                         NameCase{"FreeTextInTheNumberField",
                                                  {"g", 1, "1/..", "P", "1"},
                                                  "!g/#1___/Var1/",
                                                  "#1___(g).txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NormalisedVariantNames, TrimsFallsBackAndRenamesOnlyTheGame) {
    // Fields of blanks only become empty by trimming, so the fallbacks must be applied after it.
    const VariantNames blank = NormalisedVariantNames({"   ", 0, "", "  ", ""});
    EXPECT_EQ(blank.Game, "EmptyGame");
    EXPECT_EQ(blank.PlanetName, "None");
    EXPECT_EQ(blank.PlanetText, "0");
    EXPECT_EQ(blank.VariantText, "0");

    const VariantNames named = NormalisedVariantNames({" my.game ", 4, "4", " Alpha.b ", "7"});
    EXPECT_EQ(named.Game, "my_game");
    // The planet name keeps its characters: only its directory is renamed.
    EXPECT_EQ(named.PlanetName, "Alpha.b");
    EXPECT_EQ(named.PlanetText, "4");
    EXPECT_EQ(named.VariantText, "7");
}

TEST(VariantDirName, NamesAndReadsBackTheNumber) {
    for (const std::int32_t number : {0, 1, 42, -1, 2147483647}) {
        // A value outside the list, so a call that returns true without storing the number is
        // caught.
        std::int32_t read = 12345;
        EXPECT_TRUE(VariantNumberOfDirName(VariantDirName(number), read)) << number;
        EXPECT_EQ(read, number);
    }
    std::int32_t read = 0;
    // Refused in turn: no digits, text after the number, a blank, a plus sign (though -1 above is
    // accepted), the wrong case, letters before the number, and no prefix at all.
    for (const char* other : {"Var", "Var2a", "Var 2", "Var+2", "var2", "Variant2", ""}) {
        EXPECT_FALSE(VariantNumberOfDirName(other, read)) << other;
    }
}

}  // namespace
}  // namespace kvorn
