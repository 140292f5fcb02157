#pragma once
#include <string>
#include <vector>

#include "comparison/variant_summary.h"

// The comparison of variants as kvorn-calc prints it: one aligned line per variant.
namespace kvorn {

// The header line naming the columns, then one line per variant in the given order. The
// columns are as wide as their widest entry (CP1251: one byte a character); texts are
// aligned to the left, numbers to the right; no line ends in blanks.
std::vector<std::string> FormatSummary(const std::vector<SummaryLine>& lines);

}  // namespace kvorn
