#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

// The result table and the comparison for a spreadsheet: rows of cells, copied to the
// clipboard with tabs between them or saved as CSV, the same cells either way.
namespace kvorn {

// Rows of UTF-8 cells, the first one the column names.
using TableCells = std::vector<std::vector<std::string>>;

// The result table among `lines` (CP1251, as Memo1 holds them) in the columns of
// kvorn-calc --csv (simulation/result_table_csv.h): the column names and "note", then one
// row a turn with the values as the table shows them and the row's note and markers. Only the rows
// whose line index lies in [first, last] are taken; nothing when the lines hold no table.
TableCells ResultTableCells(const std::vector<std::string>& lines, std::size_t first = 0,
                            std::size_t last = std::numeric_limits<std::size_t>::max());

// Cells joined by tabs, each row ended by "\n": what a spreadsheet takes from the clipboard.
std::string TabSeparated(const TableCells& cells);
// The same cells as CSV (text/csv.h).
std::string CommaSeparated(const TableCells& cells);

}  // namespace kvorn
