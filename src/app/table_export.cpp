/*
 * Turns the text lines of a result table into rows of UTF-8 cells, and such rows into one string.
 * ResultTableCells parses the lines and puts the column names first; TabSeparated and
 * CommaSeparated then take its cells unchanged. No state is kept between calls.
 */
#include "table_export.h"

#include <string_view>

#include "encoding/cp1251.h"
#include "simulation/result_table_csv.h"
#include "simulation/result_table_reader.h"
#include "text/csv.h"

namespace kvorn {

namespace {

std::string Utf8(std::string_view cp1251) { return FromCp1251(cp1251).toStdString(); }

std::string Joined(const TableCells& cells, const char separator) {
    std::string text;
    for (const std::vector<std::string>& row : cells) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The separator goes before each cell but the first, so no row ends with one.
            if (i > 0) text += separator;
            text += row[i];
        }
        text += '\n';
    }
    return text;
}

}  // namespace

TableCells ResultTableCells(const std::vector<std::string>& lines, std::size_t first,
                            std::size_t last) {
    const ResultTable table = ReadResultTable(lines);
    if (table.Layout == ResultTableLayout::Unknown) return {};
    const bool withSizeAndRes = table.Layout == ResultTableLayout::WithSizeAndRes;
    // The columns of kvorn-calc --csv, in UTF-8.
    auto utf8 = [](std::vector<std::string> fields) {
        for (std::string& field : fields) field = Utf8(field);
        return fields;
    };
    TableCells cells;
    cells.push_back(utf8(ResultTableCsvHeader(withSizeAndRes)));
    for (const ResultRow& row : table.Rows) {
        if (row.Line < first || row.Line > last) continue;
        cells.push_back(utf8(ResultRowCsvFields(row, withSizeAndRes)));
    }
    return cells;
}

std::string TabSeparated(const TableCells& cells) { return Joined(cells, '\t'); }

std::string CommaSeparated(const TableCells& cells) {
    std::string text;
    for (const std::vector<std::string>& row : cells) text += CsvRow(row);
    return text;
}

}  // namespace kvorn
