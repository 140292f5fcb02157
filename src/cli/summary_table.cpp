#include "cli/summary_table.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kvorn {

namespace {

constexpr char Blank = ' ';

// Between two columns: wide enough to part them where a note holds a double blank.
constexpr const char* ColumnGap = "  ";

struct Column {
    const char* Heading;
    std::string SummaryLine::*Value;
    bool RightAligned;
};

constexpr std::array<Column, 10> Columns = {{
    {"Game", &SummaryLine::Game, false},
    {"Planet", &SummaryLine::Planet, true},
    {"Name", &SummaryLine::Name, false},
    {"Variant", &SummaryLine::Variant, true},
    {"Start", &SummaryLine::StartTurn, true},
    {"Last", &SummaryLine::LastTurn, true},
    {"Note", &SummaryLine::Note, false},
    {"Pop", &SummaryLine::Pop, true},
    {"IND", &SummaryLine::Ind, true},
    {"CAP", &SummaryLine::Cap, true},
}};

// Positions in a row: Turn, [Size, Res,] Pop, Col, L, IND, CAP, %POP, %IND.
constexpr std::size_t TurnColumn = 0;
constexpr std::size_t PopColumn = 1;
constexpr std::size_t IndColumn = 4;
constexpr std::size_t CapColumn = 5;
constexpr std::size_t RowColumns = 8;
constexpr std::size_t SizeAndResColumns = 2;

}  // namespace

std::optional<ResultRowValues> ReadResultRow(const std::string& row, bool withSizeAndRes) {
    const std::size_t count = RowColumns + (withSizeAndRes ? SizeAndResColumns : 0);
    std::vector<std::string> columns;
    std::size_t at = 0;
    while (columns.size() < count) {
        at = row.find_first_not_of(Blank, at);
        if (at == std::string::npos) return std::nullopt;
        const std::size_t end = std::min(row.find(Blank, at), row.size());
        columns.push_back(row.substr(at, end - at));
        at = end;
    }
    const std::size_t shift = withSizeAndRes ? SizeAndResColumns : 0;
    ResultRowValues values;
    values.Turn = columns[TurnColumn];
    values.Pop = columns[PopColumn + shift];
    values.Ind = columns[IndColumn + shift];
    values.Cap = columns[CapColumn + shift];
    const std::size_t noteAt = row.find_first_not_of(Blank, at);
    if (noteAt != std::string::npos) values.Note = row.substr(noteAt);
    return values;
}

std::vector<std::string> FormatSummary(const std::vector<SummaryLine>& lines) {
    std::array<std::size_t, Columns.size()> widths{};
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        widths[c] = std::string(Columns[c].Heading).size();
        for (const SummaryLine& line : lines) {
            widths[c] = std::max(widths[c], (line.*Columns[c].Value).size());
        }
    }
    auto compose = [&](auto&& textOf) {
        std::string text;
        for (std::size_t c = 0; c < Columns.size(); ++c) {
            const std::string value = textOf(Columns[c]);
            const std::string fill(widths[c] - value.size(), Blank);
            if (c > 0) text += ColumnGap;
            text += Columns[c].RightAligned ? fill + value : value + fill;
        }
        text.erase(text.find_last_not_of(Blank) + 1);
        return text;
    };
    std::vector<std::string> out;
    out.reserve(lines.size() + 1);
    out.push_back(compose([](const Column& column) { return std::string(column.Heading); }));
    for (const SummaryLine& line : lines) {
        out.push_back(compose([&line](const Column& column) { return line.*column.Value; }));
    }
    return out;
}

}  // namespace kvorn
