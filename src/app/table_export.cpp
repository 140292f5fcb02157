#include "table_export.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "encoding/cp1251.h"
#include "form/form1_handlers.h"
#include "simulation/result_table_reader.h"
#include "text/csv.h"

namespace kvorn {

namespace {

std::string Utf8(std::string_view cp1251) { return FromCp1251(cp1251).toStdString(); }

std::string_view WithoutTrailingBlanks(std::string_view line) {
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

// "Turn|  Pop  |..." gives "Turn", "Pop", ...
std::vector<std::string> ColumnNames(std::string_view heading) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < heading.size()) {
        std::size_t end = heading.find('|', at);
        if (end == std::string_view::npos) end = heading.size();
        std::string_view name = heading.substr(at, end - at);
        const std::size_t begin = name.find_first_not_of(' ');
        if (begin != std::string_view::npos) {
            name = name.substr(begin, name.find_last_not_of(' ') - begin + 1);
            names.emplace_back(name);
        }
        at = end + 1;
    }
    return names;
}

// The first `count` blank-separated columns of a row; a column never holds a blank, also
// when it overflows its width.
std::vector<std::string> RowColumns(std::string_view row, std::size_t count) {
    std::vector<std::string> columns;
    std::size_t at = 0;
    while (columns.size() < count) {
        at = row.find_first_not_of(' ', at);
        if (at == std::string_view::npos) break;
        const std::size_t end = std::min(row.find(' ', at), row.size());
        columns.emplace_back(row.substr(at, end - at));
        at = end;
    }
    return columns;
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
    for (; i < lines.size() && !withSizeAndRes; ++i) {
        const std::string_view line = WithoutTrailingBlanks(lines[i]);
        if (line == ColumnHeading(true)) withSizeAndRes = true;
        if (line == ColumnHeading(false)) withSizeAndRes = false;
    }
    if (!withSizeAndRes) return {};
    TableCells cells;
    cells.push_back(ColumnNames(ColumnHeading(*withSizeAndRes)));
    const std::size_t columns = cells.front().size();
    cells.front().push_back("note");
    for (; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // The closing rule ends the table; what follows (the footer) is no part of it.
        if (!line.empty() && line.find_first_not_of('=') == std::string_view::npos) break;
        if (i < first || i > last) continue;
        const std::optional<ResultRow> row = ReadResultRow(line, *withSizeAndRes);
        if (!row) continue;
        std::vector<std::string> values = RowColumns(line, columns);
        values.push_back(Utf8(row->Note));
        cells.push_back(std::move(values));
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
