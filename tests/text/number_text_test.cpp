/*
 * Fixes how doubles become decimal text: rounding, sign, words for non-finite values, and padding.
 * FloatToStrDec gives the digits, and FloatToStrPadded adds characters in front of such text. The
 * expected strings depend on the stored binary value, so a decimal that looks like a half may
 * round down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "text/str.h"

namespace kvorn {
namespace {

struct NumberCase {
    double value;
    int decimals;
    const char* expected;
};

TEST(FloatToStrDec, RoundsInTwoStepsHalfAwayFromZero) {
    // A carry may lengthen the whole part: 9.996 becomes 10.00 and 99.95 becomes 100.0. An exact
    // half such as 0.125 goes up to 0.13, where rounding to even would give 0.12.
    const NumberCase cases[] = {
        {0.015, 2, "0.02"},  // stored just below the half, counts as a half
        {0.125, 2, "0.13"},
        {1.005, 2, "1.00"},  // 1.00499999999999989...
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {9.996, 2, "10.00"},
        {9.995, 2, "9.99"},
        {9.994999, 2, "9.99"},  // 9.9949999999999992
        {2500, 2, "2500.00"},
        {987.654, 2, "987.65"},
        {1000, 2, "1000.00"},
        {49.01960784313725, 2, "49.02"},
        {174.385, 2, "174.38"},
        {0.0, 2, "0.00"},  // 174.384999999999991  {0.0, 0, "0"},
        {123.4, 2, "123.40"},
        {99.95, 1, "100.0"},
        {4.9, 1, "4.9"},
        {12345678.125, 2, "12345678.13"},
        {1e20, 2, "100000000000000000000.00"},
        {0.05, 1, "0.1"},
        {0.45, 1, "0.5"},
        {0.35, 1, "0.3"},  // 0.34999999999999998
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStrDec(c.value, c.decimals), c.expected)
            << c.value << " with " << c.decimals;
    }
}

TEST(FloatToStrDec, SignComesFromTheValue) {
    // The sign stays even when the digits round to zero.
    EXPECT_EQ(FloatToStrDec(-0.004, 2), "-0.00");
    EXPECT_EQ(FloatToStrDec(-0.0, 2), "-0.00");
    EXPECT_EQ(FloatToStrDec(-49.5, 0), "-50");
    EXPECT_EQ(FloatToStrDec(-1000.004, 2), "-1000.00");
}

TEST(FloatToStrDec, NonFiniteValuesHaveAWord) {
    EXPECT_EQ(FloatToStrDec(std::numeric_limits<double>::infinity(), 2), "INF");
    EXPECT_EQ(FloatToStrDec(-std::numeric_limits<double>::infinity(), 2), "-INF");
    EXPECT_EQ(FloatToStrDec(std::nan(""), 2), "NAN");
    // The largest double is written whole, without blanks.
    std::string max = FloatToStrDec(std::numeric_limits<double>::max(), 2);
    // The largest double has 309 digits before the point, and the point with two decimals adds 3.
    EXPECT_EQ(max.size(), 309u + 3u);
    EXPECT_EQ(max.find(' '), std::string::npos);
}

TEST(FloatToStrPadded, PadsInFrontAndNeverCuts) {
    // 123.40 has 6 characters, so width 7 adds one blank. The next case has width 5 and keeps all
    // 6.
    EXPECT_EQ(FloatToStrPadded(123.4, 7, 2, ' '), " 123.40");
    EXPECT_EQ(FloatToStrPadded(123.456, 5, 2, ' '), "123.46");
    EXPECT_EQ(FloatToStrPadded(100, 5, 1, ' '), "100.0");
    EXPECT_EQ(FloatToStrPadded(4.9, 5, 1, ' '), "  4.9");
    EXPECT_EQ(FloatToStrPadded(12.5, 0, 1, ' '), "12.5");
}

}  // namespace
}  // namespace kvorn
