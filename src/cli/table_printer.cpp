/*
 * Lays out rows of CP1251 fields as text. PrintAligned picks an alignment for each column,
 * AlignedLines pads the fields while a character is still one byte, and only the finished line
 * goes through TerminalText; PrintCsv leaves the layout to CsvRow and needs no widths.
 */
#include "cli/table_printer.h"

#include <algorithm>
#include <cstddef>
#include <ostream>

#include "cli/terminal_text.h"
#include "text/csv.h"

namespace kvorn {

namespace {

constexpr char Blank = ' ';

// Between two columns: wide enough to part them where a note holds a double blank.
constexpr const char* ColumnGap = "  ";

}  // namespace

std::vector<std::string> AlignedLines(const std::vector<std::vector<std::string>>& rows,
                                      const std::vector<Align>& align) {
    std::vector<std::size_t> widths(align.size());
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
    }
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) line += ColumnGap;
            // The first pass made widths[c] at least this field's size, so the unsigned
            // subtraction cannot wrap.
            const std::string fill(widths[c] - row[c].size(), Blank);
            line += align[c] == Align::Right ? fill + row[c] : row[c] + fill;
        }
        // "ab  " keeps 2 bytes. A line of blanks alone gives npos, and npos + 1 is 0, so all of it
        // goes.
        line.erase(line.find_last_not_of(Blank) + 1);
        lines.push_back(std::move(line));
    }
    return lines;
}

void PrintAligned(const std::vector<std::vector<std::string>>& rows, bool utf8, std::ostream& out) {
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    std::vector<Align> align(columns, Align::Right);
    // Without rows, or with empty ones alone, there is no last column to set.
    if (columns > 0) align.back() = Align::Left;
    for (const std::string& line : AlignedLines(rows, align)) {
        out << TerminalText(line, utf8) << "\n";
    }
}

void PrintCsv(const std::vector<std::vector<std::string>>& rows, std::ostream& out) {
    for (const auto& row : rows) out << TerminalText(CsvRow(row), true);
}

}  // namespace kvorn
