/*
 * Turns summary lines into text, as an aligned table for reading or as field lists for CSV. One
 * array of columns, each a heading with a pointer to a member of SummaryLine, drives both forms,
 * so a column added there reaches the two together. SummaryCsvHeader and SummaryCsvFields walk it
 * in the same order, which keeps headings and fields matched.
 */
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
    // The note has to stay last: RunSummary overwrites the last field with the error that spells
    // the file's real name.
    fields.push_back(line.Note);
    return fields;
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
            // The width is the maximum over the heading and every line's value, so this unsigned
            // difference cannot wrap. A width of 7 and the value "12" give five blanks.
            const std::string fill(widths[c] - value.size(), Blank);
            if (c > 0) text += ColumnGap;
            text += Columns[c].RightAligned ? fill + value : value + fill;
        }
        // With the columns after it empty, a line now ends in its note, which is where RunSummary
        // looks for it. A text of blanks only gives npos, and npos + 1 is 0, so all of it goes.
        text.erase(text.find_last_not_of(Blank) + 1);
        return text;
    };
    std::vector<std::string> out;
    out.reserve(lines.size() + 1);
    // The header is entry 0, so the line at i in the input is entry i + 1, as RunSummary indexes
    // it.
    out.push_back(compose([](const Column& column) { return std::string(column.Heading); }));
    for (const SummaryLine& line : lines) {
        out.push_back(compose([&line](const Column& column) { return line.*column.Value; }));
    }
    return out;
}

}  // namespace kvorn
