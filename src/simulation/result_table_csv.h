#pragma once
#include <string>
#include <vector>

#include "simulation/result_table_reader.h"

// The result table for a spreadsheet: kvorn-calc --csv and the window's CSV export and copy
// take their columns from here, so both give the same table.
//
// Columns: the table's own column names ("Turn", with terraforming "Size" and "Res", then
// "Pop", "Col", "L", "IND", "CAP", "%POP", "%IND") and "note" last, which holds the row's
// note and turn markers as they stand ("The End.  CAP=POP", "Size>2500.00 CAP=not"), empty
// when there are none. One row per turn; the numbers are the table's texts, with "." as the
// decimal point as everywhere the program writes numbers.
//
// The texts stay CP1251 like every core text. CSV is UTF-8 on every system: the caller turns
// the whole text into UTF-8, which keeps the quoting, as every character that CsvField looks
// at is ASCII.
namespace kvorn {

// The header's fields for a table with or without the Size and Res columns.
std::vector<std::string> ResultTableCsvHeader(bool withSizeAndRes);

// One row's fields, in the header's order.
std::vector<std::string> ResultRowCsvFields(const ResultRow& row, bool withSizeAndRes);

// The header row, then one row per turn, each ended by "\n". A text without a result table
// (Unknown layout) gives the header of the table without Size and Res alone.
std::string ResultTableCsv(const ResultTable& table);

}  // namespace kvorn
