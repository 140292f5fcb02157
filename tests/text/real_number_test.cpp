/*
 * Sets out which texts ParseReal takes as a number and which value it stores. The whole text must
 * match, so blanks, signs in the wrong place and trailing characters lead to false. The separator
 * and the rule for digits around it are optional arguments, and the later tests change them while
 * the rest of the grammar stays the same.
 */
#include "text/real_number.h"

#include <gtest/gtest.h>

namespace kvorn {
namespace {

TEST(ParseReal, AcceptsTheProgramsGrammarOnly) {
    // The two ends of the range differ: 1e-400 is too small for a double and is accepted as 0,
    // while 1e999 is too large and is refused.
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"8.1", true, 8.1},  {"-3", true, -3},      {"+2", true, 2},
        {".5", true, 0.5},   {"2500.", true, 2500}, {"2500.00", true, 2500},
        {"1e3", true, 1000}, {"1E+3", true, 1000},  {"-2.5e-1", true, -0.25},
        {"1e-400", true, 0}, {"0", true, 0},        {"007.50", true, 7.5},
        {"", false, 0},      {"+", false, 0},       {".", false, 0},
        {"-.", false, 0},    {"e5", false, 0},      {"1e", false, 0},
        {"1e+", false, 0},   {"8,1", false, 0},     {"12a", false, 0},
        {" 1", false, 0},    {"1 ", false, 0},      {"1e999", false, 0},
        {"inf", false, 0},   {"nan", false, 0},     {"0x10", false, 0},
        {"1.2.3", false, 0}, {"--1", false, 0},     {"1_000", false, 0},
        {"1.e2", true, 100}, {"-.5", true, -0.5},
    };
    for (const auto& c : cases) {
        // No case expects -12345, so an accepted text that left v untouched would fail the value
        // check.
        double v = -12345;
        EXPECT_EQ(ParseReal(c.text, v), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

// With digits required on both sides, a point must stand between digits; everything else
// is read as with digits on either side.
TEST(ParseReal, DigitsOnBothSidesOfThePoint) {
    // 1.e2 is 100 by default but is refused here, while 1e5 passes because it has no point at all.
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"0.5", true, 0.5}, {"-5.0", true, -5}, {"1.5e2", true, 150}, {"1e5", true, 1e5},
        {"+7", true, 7},    {".5", false, 0},   {"5.", false, 0},     {"-.5", false, 0},
        {"1.e2", false, 0}, {".5e1", false, 0}, {"1.2.3", false, 0},  {"1e", false, 0},
    };
    for (const auto& c : cases) {
        double v = -12345;
        EXPECT_EQ(ParseReal(c.text, v, '.', PointDigits::OnBothSides), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    double v = 0;
    // The rule applies to whichever separator was passed, here the comma.
    EXPECT_FALSE(ParseReal(",5", v, ',', PointDigits::OnBothSides));
    EXPECT_TRUE(ParseReal("0,5", v, ',', PointDigits::OnBothSides));
}

TEST(ParseReal, UsesTheGivenDecimalSeparator) {
    double v = 0;
    EXPECT_TRUE(ParseReal("1,5", v, ','));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_FALSE(ParseReal("1.5", v, ','));
}

TEST(ParseReal, ValueIsCorrectlyRounded) {
    double v = 0;
    ASSERT_TRUE(ParseReal("0.1", v));
    // Exact equality is meant here, since EXPECT_DOUBLE_EQ would let a neighbouring double pass.
    // The second value is the largest finite double and must not count as overflow.
    EXPECT_EQ(v, 0.1);
    ASSERT_TRUE(ParseReal("1.7976931348623157e308", v));
    EXPECT_EQ(v, 1.7976931348623157e308);
}

}  // namespace
}  // namespace kvorn
