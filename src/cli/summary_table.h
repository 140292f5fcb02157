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

// The same columns for a spreadsheet (kvorn-calc --summary --csv), with the note moved to the
// end as "note", as in the CSV of a result table: the header's fields, and one line's fields
// in the header's order (CP1251, as the line holds them).
std::vector<std::string> SummaryCsvHeader();
std::vector<std::string> SummaryCsvFields(const SummaryLine& line);

}  // namespace kvorn
