/*
 * Lays out variant summaries either as aligned text lines or as CSV fields. Both forms walk the
 * one Columns array, so its order decides the headings and the cells alike. The CSV header and
 * fields skip the note during the walk and append it afterwards, and the two must do so in step to
 * keep each field under its heading.
 */
#include "cli/summary_table.h"

#include <array>

#include "cli/table_printer.h"

namespace kvorn {

namespace {

struct Column {
    const char* Heading;
    // Points to the member holding the cell's text, so `line.*column.Value` fetches it from a
    // given line.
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

// The text table's columns without the note, which a CSV row ends with.
bool OutsideCsvNote(const Column& column) { return column.Value != &SummaryLine::Note; }

}  // namespace

std::vector<std::string> SummaryCsvHeader() {
    std::vector<std::string> header;
    for (const Column& column : Columns) {
        if (OutsideCsvNote(column)) header.emplace_back(column.Heading);
    }
    header.emplace_back("note");
    return header;
}

std::vector<std::string> SummaryCsvFields(const SummaryLine& line) {
    std::vector<std::string> fields;
    for (const Column& column : Columns) {
        if (OutsideCsvNote(column)) fields.push_back(line.*column.Value);
    }
    // The note has to stay last: RunSummaryMode overwrites fields.back() with the error that names
    // a file.
    fields.push_back(line.Note);
    return fields;
}

std::vector<std::string> FormatSummary(const std::vector<SummaryLine>& lines) {
    std::vector<std::vector<std::string>> rows;
    rows.reserve(lines.size() + 1);
    std::vector<Align> align;
    // The headings form row 0, even when there are no variants, so lines[i] lands in row i + 1,
    // where RunSummaryMode looks for it.
    rows.emplace_back();
    for (const Column& column : Columns) {
        rows.back().emplace_back(column.Heading);
        align.push_back(column.RightAligned ? Align::Right : Align::Left);
    }
    for (const SummaryLine& line : lines) {
        rows.emplace_back();
        for (const Column& column : Columns) rows.back().push_back(line.*column.Value);
    }
    return AlignedLines(rows, align);
}

}  // namespace kvorn
