#pragma once
#include <vector>

// The scale of a chart axis: round tick values ("nice numbers": 1, 2, 2.5 or 5 times a power
// of ten) that cover the data.
namespace kvorn {

struct AxisScale {
    double Low = 0;    // the axis starts here: the first tick, at or below the data
    double High = 1;   // and ends here: the last tick, at or above the data
    double Step = 1;   // between two ticks
    int Decimals = 0;  // enough to tell two ticks apart in their labels

    std::vector<double> Ticks() const;
};

// At most about `maxTicks` intervals between `low` and `high`; an empty range is widened
// around its value. With `wholeSteps`, no step is smaller than 1 (turns are whole numbers).
AxisScale NiceScale(double low, double high, int maxTicks, bool wholeSteps);

}  // namespace kvorn
