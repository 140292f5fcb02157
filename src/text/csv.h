#pragma once
#include <string>
#include <string_view>
#include <vector>

// Comma-separated values for a spreadsheet (RFC 4180): every table the program exports as CSV
// goes through here, so the quoting is decided once. The text is taken as given (the callers
// convert CP1251 to UTF-8 first: CSV is UTF-8 on every system) and numbers are written by the
// callers with "." as the decimal point, as everywhere the program writes numbers.
namespace kvorn {

// One field: as it is, or in double quotes (inner quotes doubled) when it holds a comma, a
// double quote, a line break or a blank at either end, which a spreadsheet would otherwise
// split or trim. A text that a spreadsheet would take as a formula (it begins with "=", "+",
// "-", "@", a Tab or a CR and is not a number) gets a leading "'" first; a number, negative
// or not, stays as it is.
std::string CsvField(std::string_view text);

// A text (not a number) for a field: one that a spreadsheet would take for a formula, as it
// begins with "=", "+", "-", "@", a tab or a CR, gets a "'" before it and stays text, a
// number-like text too. CsvField does the same for every field that is not a number.
std::string FormulaSafeText(std::string_view text);

// One row: the fields joined by commas and ended by a single "\n" (LF, on every system).
std::string CsvRow(const std::vector<std::string>& fields);

}  // namespace kvorn
