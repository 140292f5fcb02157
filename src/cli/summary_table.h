#pragma once
#include <string>
#include <vector>

// The comparison of variants: one aligned line per variant, read from the result tables
// (simulation/result_table_reader.h).
namespace kvorn {

// One variant's line of the comparison; CP1251, empty where a value is unknown.
struct SummaryLine {
    std::string Game;
    std::string Planet;
    std::string Name;
    std::string Variant;
    std::string StartTurn;
    std::string LastTurn;
    // The last row's note ("The End.  CAP=POP", "OutOfRange. Turns>300"), or the error
    // that ended the calculation.
    std::string Note;
    std::string Pop;
    std::string Ind;
    std::string Cap;
};

// The header line naming the columns, then one line per variant in the given order. The
// columns are as wide as their widest entry (CP1251: one byte a character); texts are
// aligned to the left, numbers to the right; no line ends in blanks.
std::vector<std::string> FormatSummary(const std::vector<SummaryLine>& lines);

}  // namespace kvorn
