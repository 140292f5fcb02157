#pragma once
#include <QTest>

#include "comparison/comparison_window.h"

namespace kvorn::test {

// The comparison calculates on a thread of its own: a test reads the list once the
// comparison under way is complete and listed.
[[nodiscard]] inline bool WaitForComparison(const ComparisonWindow* comparison,
                                            int timeoutMs = 5000) {
    return comparison &&
           QTest::qWaitFor([comparison] { return !comparison->Calculating(); }, timeoutMs);
}

}  // namespace kvorn::test
