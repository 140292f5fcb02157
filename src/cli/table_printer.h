#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// kvorn-calc's tables of rows: aligned text columns for a terminal, or CSV for a spreadsheet.
namespace kvorn {

enum class Align { Left, Right };

// The rows as lines of text columns: each column as wide as its widest entry (CP1251: one
// byte a character), two blanks apart, aligned as `align` says for it; no line ends in
// blanks. `align` has an entry for each column.
std::vector<std::string> AlignedLines(const std::vector<std::vector<std::string>>& rows,
                                      const std::vector<Align>& align);

// The rows of a planner's answer on `out`, aligned: numbers to the right, the last column
// (the note) to the left.
void PrintAligned(const std::vector<std::vector<std::string>>& rows, bool utf8, std::ostream& out);

// The rows as CSV on `out`, in UTF-8.
void PrintCsv(const std::vector<std::vector<std::string>>& rows, std::ostream& out);

}  // namespace kvorn
