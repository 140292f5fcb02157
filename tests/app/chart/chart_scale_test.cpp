#include "chart/chart_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace kvorn {
namespace {

struct ScaleCase {
    double low, high;
    int maxTicks;
    bool wholeSteps;
    AxisScale expected;
};

TEST(NiceScale, RoundTicksThatCoverTheData) {
    const std::vector<ScaleCase> cases = {
        {0, 1000, 5, false, {0, 1000, 200, 0}},
        {0, 2500, 8, false, {0, 2500, 500, 0}},
        {0, 174.39, 6, false, {0, 200, 50, 0}},
        {-40, 1000, 6, false, {-200, 1000, 200, 0}},
        {0, 0.5, 5, false, {0, 0.5, 0.1, 1}},
        {0, 0.9, 4, false, {0, 1, 0.25, 2}},
        // A single value: the range is widened around it.
        {1000, 1000, 5, false, {900, 1100, 50, 0}},
        {0, 0, 5, false, {-1, 1, 0.5, 1}},
        // Turns: whole steps only, so 2.5 becomes 5 and nothing goes below 1.
        {40, 58, 8, true, {40, 60, 5, 0}},
        {0, 341, 10, true, {0, 350, 50, 0}},
        {0, 3, 10, true, {0, 3, 1, 0}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " in " << c.maxTicks);
        const AxisScale s = NiceScale(c.low, c.high, c.maxTicks, c.wholeSteps);
        EXPECT_DOUBLE_EQ(s.Low, c.expected.Low);
        EXPECT_DOUBLE_EQ(s.High, c.expected.High);
        EXPECT_DOUBLE_EQ(s.Step, c.expected.Step);
        EXPECT_EQ(s.Decimals, c.expected.Decimals);
    }
}

// Any range: the ticks lie on multiples of a step of 1, 2, 2.5 or 5 times a power of ten,
// cover the range and are not many more than asked for.
TEST(NiceScale, HoldsForAnyRange) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> exponent(-3, 7);
    std::uniform_int_distribution<int> ticks(2, 12);
    for (int i = 0; i < 5000; ++i) {
        double a = std::pow(10, exponent(rng)) * (rng() % 4 == 0 ? -1 : 1);
        double b = a + std::pow(10, exponent(rng));
        const int maxTicks = ticks(rng);
        const AxisScale s = NiceScale(a, b, maxTicks, false);
        ASSERT_LE(s.Low, a);
        ASSERT_GE(s.High, b);
        const double mantissa = s.Step / std::pow(10, std::floor(std::log10(s.Step) + 1e-9));
        ASSERT_TRUE(std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 ||
                    std::abs(mantissa - 2.5) < 1e-6 || std::abs(mantissa - 5) < 1e-6)
            << mantissa;
        const std::vector<double> t = s.Ticks();
        ASSERT_LE(t.size(), static_cast<std::size_t>(maxTicks) + 3);
        ASSERT_NEAR(t.back(), s.High, s.Step * 1e-6);
    }
}

}  // namespace
}  // namespace kvorn
