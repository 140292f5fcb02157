#pragma once
#include <optional>
#include <string>
#include <vector>

// The comparison of variants: one aligned line per variant, read from the result tables.
namespace kvorn {

// The values of one result table row that a comparison needs, as the table shows them.
struct ResultRowValues {
    std::string Turn;
    std::string Pop;
    std::string Ind;
    std::string Cap;
    // Whatever follows the columns: the turn's note, then any turn markers.
    std::string Note;
};

// Reads a row written by FormatResultRow. Its columns are separated by blanks and never
// hold one, also when a value is wider than its column and shifts the rest of the row, so
// the row splits exactly; the note keeps its own blanks ("The End.  CAP=POP"). Gives
// nothing for a line with fewer columns than the layout has.
std::optional<ResultRowValues> ReadResultRow(const std::string& row, bool withSizeAndRes);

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
