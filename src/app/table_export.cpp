/*
 * Finds the result table among the given lines, reads its rows back into fields and joins the
 * cells as tabbed text or CSV. The heading tells which of two column layouts applies, and that one
 * flag governs the names, the reading and the fields, so they stay in step.
 */
#include "table_export.h"

#include <optional>
#include <string_view>

#include "encoding/cp1251.h"
#include "form/form1_handlers.h"
#include "simulation/result_table_csv.h"
#include "simulation/result_table_reader.h"
#include "text/csv.h"

namespace kvorn {

namespace {

std::string Utf8(std::string_view cp1251) { return FromCp1251(cp1251).toStdString(); }

std::string_view WithoutTrailingBlanks(std::string_view line) {
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

std::string Joined(const TableCells& cells, const char separator) {
    std::string text;
    for (const std::vector<std::string>& row : cells) {
        for (std::size_t i = 0; i < row.size(); ++i) {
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
    std::size_t i = 0;
    std::optional<bool> withSizeAndRes;
    // The increment still runs after a match, so i ends on the line after the heading: a heading
    // at index 4 leaves i at 5.
    for (; i < lines.size() && !withSizeAndRes; ++i) {
        const std::string_view line = WithoutTrailingBlanks(lines[i]);
        if (line == ColumnHeading(true)) withSizeAndRes = true;
        if (line == ColumnHeading(false)) withSizeAndRes = false;
    }
    if (!withSizeAndRes) return {};
    // The columns of kvorn-calc --csv, in UTF-8.
    auto utf8 = [](std::vector<std::string> fields) {
        for (std::string& field : fields) field = Utf8(field);
        return fields;
    };
    TableCells cells;
    // The names go in before any row, so a range without rows gives one row, not none.
    cells.push_back(utf8(ResultTableCsvHeader(*withSizeAndRes)));
    for (; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // The closing rule ends the table; what follows (the footer) is no part of it.
        if (!line.empty() && line.find_first_not_of('=') == std::string_view::npos) break;
        // Indices count from the start of lines, not of the table. The closing rule is tested
        // first, so it ends the table even outside the range.
        if (i < first || i > last) continue;
        const std::optional<ResultRow> row = ReadResultRow(line, *withSizeAndRes);
        if (!row) continue;
        cells.push_back(utf8(ResultRowCsvFields(*row, *withSizeAndRes)));
    }
    return cells;
}

std::string TabSeparated(const TableCells& cells) { return Joined(cells, '\t'); }

// Adds nothing between rows; line ends are left to CsvRow.
std::string CommaSeparated(const TableCells& cells) {
    std::string text;
    for (const std::vector<std::string>& row : cells) text += CsvRow(row);
    return text;
}

}  // namespace kvorn
