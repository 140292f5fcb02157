/*
 * Checks the text FormatResultRow makes of a PlanetState, in both layouts. Fixed rows pin the
 * column widths, the note and the percentages, and a seeded random run compares whole rows with
 * ones put together from IntToStrPadded and FloatToStrPadded. The percentages relate Pop and Ind
 * to Size, so a Size of zero has a case of its own.
 */
#include "simulation/result_table_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "encoding/platform_error.h"
#include "simulation/planet_model.h"
#include "text/str.h"

namespace kvorn {
namespace {

TEST(FormatResultRow, InitialRowsOfBothLayouts) {
    const PlanetState s = StartPlanet(1000, 10, 1000, 0, 0, 0, 0, false);
    const std::string without = FormatResultRow(s, false, "");
    EXPECT_EQ(without, "   0 1000.00    0.00  250.00    0.00    0.00 100.0   0.0");
    // 4 for the turn, five values of 1 + 7 and two percentages of 1 + 5 make 56; Size and Res add
    // 16 more for the 72 below.
    EXPECT_EQ(without.size(), 56u);
    const std::string with = FormatResultRow(s, true, "");
    EXPECT_EQ(with, "   0 1000.00   10.00 1000.00    0.00  250.00    0.00    0.00 100.0   0.0");
    EXPECT_EQ(with.size(), 72u);
}

TEST(FormatResultRow, NoteIsTrimmedAndFollowsAfterOneBlank) {
    const PlanetState s = StartPlanet(1000, 10, 1000, 0, 0, 0, 7, false);
    EXPECT_EQ(FormatResultRow(s, false, "  Res<0  ").substr(56), " Res<0");
    // A note of blanks alone adds nothing, not even the separating blank.
    EXPECT_EQ(FormatResultRow(s, false, "    ").size(), 56u);
}

// Widths are minimums: the turn takes 6 characters instead of 4 and Size 8 instead of 7. Pop is
// 10000 of 12345.678, hence 81.0, where a share of a fixed 1000 would differ.
TEST(FormatResultRow, WideValuesWidenTheRowAndPercentagesAreOfTheSize) {
    const PlanetState s = StartPlanet(12345.678, -1.5, 10000, -2, 500, 0, -12345, false);
    EXPECT_EQ(FormatResultRow(s, true, ""),
              "-12345 12345.68   -1.50 10000.00   -2.00 2875.00  500.00    0.00  81.0   4.1");
}

// The row is the plain composition of IntToStrPadded and FloatToStrPadded, whatever shortcut
// its formatting takes: checked on values all over the range and on and next to every kind
// of half.
TEST(FormatResultRow, ColumnsAreExactlyFloatToStrPadded) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> exponent(-8, 13);
    std::uniform_int_distribution<int> kind(0, 5);
    auto value = [&]() -> double {
        double v = 0;
        switch (kind(rng)) {
            case 0:  // anywhere
                v = unit(rng) * std::pow(10.0, exponent(rng));
                break;
            case 1:  // a half of the second decimal, as near as a double gets
                v = std::floor(unit(rng) * 1e6) / 200.0 + 0.005;
                break;
            case 2:  // a half of the first decimal
                v = std::floor(unit(rng) * 1e5) / 20.0 + 0.05;
                break;
            case 3:  // an exact binary half, like the packed colonists 55 / 8
                // Eighths are exact in binary, so 55 / 8 = 6.875 is a true tie at two decimals.
                v = std::floor(unit(rng) * 1e6) / 8.0;
                break;
            case 4:  // whole numbers and tiny values
                v = unit(rng) < 0.5 ? std::floor(unit(rng) * 3000) : unit(rng) * 1e-3;
                break;
            default:  // large values, beyond every shortcut
                v = unit(rng) * 1e15;
        }
        // 0 keeps the value, 1 takes the next double towards zero, 2 the next one above.
        const int step = static_cast<int>(rng() % 3);  // the neighbours of a half
        if (step == 1) v = std::nextafter(v, 0.0);
        if (step == 2) v = std::nextafter(v, 1e300);
        return rng() % 4 == 0 ? -v : v;
    };
    for (int i = 0; i < 20000; ++i) {
        PlanetState s;
        s.Size = value();
        // The row divides by Size, so zero is replaced here.
        if (s.Size == 0) s.Size = 1;
        s.Res = value();
        s.Pop = value();
        // Negative zero is mixed in on purpose, as its sign could be treated differently by a
        // shortcut.
        s.Col = rng() % 50 == 0 ? -0.0 : value();
        s.L = value();
        s.Ind = value();
        s.Cap = value();
        // The cast keeps 32 bits, so turns can be negative or wider than their 4 columns.
        s.Turn = static_cast<std::int32_t>(rng());
        std::string expected = IntToStrPadded(s.Turn, 4, ' ');
        for (double v : {s.Size, s.Res, s.Pop, s.Col, s.L, s.Ind, s.Cap}) {
            expected.append(" ").append(FloatToStrPadded(v, 7, 2, ' '));
        }
        // Divided first and multiplied after, in long double, and narrowed to double only for
        // formatting; another order or type could round a near half the other way.
        const long double popShare = static_cast<long double>(s.Pop) / s.Size * 100;
        const long double indShare = static_cast<long double>(s.Ind) / s.Size * 100;
        // Size can be the smallest double above zero, reached by nextafter from 0, and a share
        // then may not fit a double. Such states are left out of the comparison.
        if (std::isinf(static_cast<double>(popShare)) ||
            std::isinf(static_cast<double>(indShare))) {
            continue;
        }
        expected.append(" ").append(FloatToStrPadded(static_cast<double>(popShare), 5, 1, ' '));
        expected.append(" ").append(FloatToStrPadded(static_cast<double>(indShare), 5, 1, ' '));
        ASSERT_EQ(FormatResultRow(s, true, ""), expected);
    }
    // Percentages on a half of their one decimal.
    for (double pop : {0.5, 1.5, 2.5, 12.5, 999.5, 0.125}) {
        // The same number serves as Pop and Ind, so both percentages must read alike: 12.5 of 1000
        // is 1.25 percent, a half at one decimal.
        const PlanetState s = StartPlanet(1000, 10, pop, 0, pop, 0, 0, false);
        const auto share = static_cast<double>(static_cast<long double>(pop) / 1000 * 100);
        const std::string percent = FloatToStrPadded(share, 5, 1, ' ');
        // The percentages begin at 44 = 4 + 5 * 8, after the turn and five values.
        EXPECT_EQ(FormatResultRow(s, false, "").substr(44),
                  std::string(" ") + percent + " " + percent);
    }
}

TEST(FormatResultRow, SizeOfZeroIsADivisionFault) {
    const PlanetState s = StartPlanet(0, 10, 5, 0, 0, 0, 0, false);
    // The division by zero has to surface as PlatformError, not as INF or NAN in the row.
    EXPECT_THROW(FormatResultRow(s, false, ""), PlatformError);
}

}  // namespace
}  // namespace kvorn
