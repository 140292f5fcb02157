/*
 * Picks a round step for an axis and moves its ends outward to multiples of that step, so the ends
 * are ticks themselves. NiceScale makes the scale; Ticks lists its values and needs a Step above
 * zero.
 */
#include "chart_scale.h"

#include <algorithm>
#include <cmath>

namespace kvorn {

std::vector<double> AxisScale::Ticks() const {
    std::vector<double> ticks;
    const auto count = static_cast<long long>(std::llround((High - Low) / Step));
    ticks.reserve(static_cast<std::size_t>(count + 1));
    // Each tick from the start, so that rounding errors do not add up along the axis.
    for (long long i = 0; i <= count; ++i) ticks.push_back(Low + static_cast<double>(i) * Step);
    return ticks;
}

AxisScale NiceScale(double low, double high, int maxTicks, bool wholeSteps) {
    if (!std::isfinite(low) || !std::isfinite(high)) {
        low = 0;
        high = 1;
    }
    if (low > high) std::swap(low, high);
    if (high - low < 1e-9 * std::max(1.0, std::abs(high))) {
        const double pad = std::max(1.0, std::abs(high) * 0.1);
        low -= pad;
        high += pad;
    }
    maxTicks = std::max(1, maxTicks);
    const double rough = (high - low) / maxTicks;
    // For 0 to 87 with five intervals the rough step 17.4 is 1.74 times 10; the first factor not
    // below 1.74 is 2, so the axis runs from 0 to 100 by 20.
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double residual = rough / magnitude;
    double factor = 10;
    for (double nice : {1.0, 2.0, 2.5, 5.0}) {
        if (residual <= nice * (1 + 1e-9)) {
            factor = nice;
            break;
        }
    }
    AxisScale scale;
    scale.Step = factor * magnitude;
    if (wholeSteps && scale.Step < 1) {
        // The factor is reset too, since a leftover 2.5 would add a decimal to Decimals below.
        scale.Step = factor = 1;
    } else if (wholeSteps && scale.Step != std::floor(scale.Step)) {
        scale.Step = factor = 5;  // 2.5 turns: the next nice step that is whole
    }
    // The 1e-9 keeps an end that is a multiple up to rounding from gaining a whole extra step.
    scale.Low = std::floor(low / scale.Step + 1e-9) * scale.Step;
    scale.High = std::ceil(high / scale.Step - 1e-9) * scale.Step;
    if (scale.High <= scale.Low) scale.High = scale.Low + scale.Step;
    const double exponent = std::floor(std::log10(scale.Step) + 1e-9);
    scale.Decimals = std::max(0, static_cast<int>(-exponent) + (factor == 2.5 ? 1 : 0));
    return scale;
}

}  // namespace kvorn
