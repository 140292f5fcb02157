/*
 * Turns the text of a result table back into cells, notes and flags. ReadResultTable scans down to
 * a column heading, which fixes the layout, then hands each later line to ReadResultRow until a
 * closing rule or the end of the text. A row is split at blanks, not at fixed positions, its
 * columns are converted in order, and what remains goes to SplitNote, which takes the markers off
 * the end. A line that fails to convert costs only itself: it is counted if it holds text, and
 * reading goes on.
 */
#include "simulation/result_table_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "simulation/result_table_format.h"
#include "text/real_number.h"

namespace kvorn {

namespace {

constexpr char Blank = ' ';

// Columns of a row: Turn, [Size, Res,] Pop, Col, L, IND, CAP, %POP, %IND.
constexpr std::size_t RowColumns = 8;
constexpr std::size_t SizeAndResColumns = 2;

constexpr std::string_view CapMarker = "CAP=not";
constexpr std::string_view TfMarker = "TF=not";

std::string_view TrimTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(Blank);
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// A real as FloatToStrPadded writes it, including what it writes for values that are none.
bool ReadReal(std::string_view text, double& value) {
    if (text == "NAN") {
        value = std::numeric_limits<double>::quiet_NaN();
    } else if (text == "INF") {
        value = std::numeric_limits<double>::infinity();
    } else if (text == "-INF") {
        value = -std::numeric_limits<double>::infinity();
    } else {
        return ParseReal(text, value, '.');
    }
    return true;
}

// The whole column must be a 32-bit integer: "12" and "-3" pass, while "12.5" stops at the point
// and fails the end check, and a number out of range gives an error. A double holds each such turn
// exactly.
bool ReadTurn(std::string_view text, double& value) {
    std::int32_t turn = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), turn);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = turn;
    return true;
}

// Takes the marker off the end of `note` when it stands there as a word of its own.
bool TakeMarker(std::string_view& note, std::string_view marker) {
    if (note.size() < marker.size() || note.substr(note.size() - marker.size()) != marker) {
        return false;
    }
    const std::size_t before = note.size() - marker.size();
    // The marker must fill the note or follow a blank, so "xCAP=not" stays ordinary note text.
    if (before > 0 && note[before - 1] != Blank) return false;
    note = TrimTrailingBlanks(note.substr(0, before));
    return true;
}

void SplitNote(ResultRow& row) {
    std::string_view note = TrimTrailingBlanks(row.Note);
    // The markers follow the note in this order: " TF=not" first, then " CAP=not".
    row.CapOff = TakeMarker(note, CapMarker);
    // Markers come off from the right, so CAP has to go first: "Size>2500.00 TF=not CAP=not" ends
    // in TF=not only after that, and then leaves "Size>2500.00". Note itself keeps the markers.
    row.TfOff = TakeMarker(note, TfMarker);
    row.TurnNote = note;
}

// A closing rule is made of "=" alone; with `closing` false "+" is accepted too, so a closing rule
// passes both tests.
bool IsRule(std::string_view line, bool closing) {
    line = TrimTrailingBlanks(line);
    if (line.empty()) return false;
    for (char c : line) {
        if (c != '=' && (closing || c != '+')) return false;
    }
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::optional<ResultRow> ReadResultRow(std::string_view row, bool withSizeAndRes) {
    const std::size_t count = RowColumns + (withSizeAndRes ? SizeAndResColumns : 0);
    std::array<std::string_view, RowColumns + SizeAndResColumns> columns;
    std::size_t at = 0;
    for (std::size_t c = 0; c < count; ++c) {
        at = row.find_first_not_of(Blank, at);
        if (at == std::string_view::npos) return std::nullopt;
        // The last column may reach the end of the row, where find gives npos; min turns that into
        // the row's size.
        const std::size_t end = std::min(row.find(Blank, at), row.size());
        columns[c] = row.substr(at, end - at);
        at = end;
    }
    ResultRow values;
    std::size_t c = 0;
    // Each call consumes the next column, so the calls below must stay in column order; && keeps
    // that order and stops at the first bad number.
    auto cell = [&](ResultCell& target) {
        target.Text = columns[c];
        return ReadReal(columns[c++], target.Value);
    };
    values.Turn.Text = columns[c];
    if (!ReadTurn(columns[c++], values.Turn.Value)) return std::nullopt;
    if (withSizeAndRes && !(cell(values.Size) && cell(values.Res))) return std::nullopt;
    if (!(cell(values.Pop) && cell(values.Col) && cell(values.L) && cell(values.Ind) &&
          cell(values.Cap))) {
        return std::nullopt;
    }
    if (!cell(values.PopPercent) || !cell(values.IndPercent)) return std::nullopt;
    const std::size_t noteAt = row.find_first_not_of(Blank, at);
    if (noteAt != std::string_view::npos) values.Note = row.substr(noteAt);
    SplitNote(values);
    return values;
}

ResultTable ReadResultTable(const std::vector<std::string>& lines) {
    ResultTable table;
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        const std::string_view line = TrimTrailingBlanks(lines[i]);
        if (line == HeadingWithTerraforming) {
            table.Layout = ResultTableLayout::WithSizeAndRes;
            break;
        }
        if (line == HeadingWithoutTerraforming) {
            table.Layout = ResultTableLayout::WithoutSizeAndRes;
            break;
        }
        if (table.GameLine.empty() && StartsWith(line, "Game= ")) table.GameLine = line;
        if (table.VariantLine.empty() && StartsWith(line, "Variant=")) table.VariantLine = line;
    }
    // Without a heading, lines that merely looked like a heading block are dropped again.
    if (table.Layout == ResultTableLayout::Unknown) {
        table.GameLine.clear();
        table.VariantLine.clear();
        return table;
    }
    ++i;
    // Skips the line only if it contains a "+". With the heading rule missing, a closing rule
    // directly under the heading is thus left for the loop, which then marks the table closed.
    if (i < lines.size() && IsRule(lines[i], false) && !IsRule(lines[i], true)) ++i;
    const bool withSizeAndRes = table.Layout == ResultTableLayout::WithSizeAndRes;
    for (; i < lines.size(); ++i) {
        if (IsRule(lines[i], true)) {
            table.Closed = true;
            break;
        }
        if (std::optional<ResultRow> row = ReadResultRow(lines[i], withSizeAndRes)) {
            // The index counts from the start of `lines`, heading block included, not from the
            // first row.
            row->Line = i;
            table.Rows.push_back(std::move(*row));
        } else if (!TrimTrailingBlanks(lines[i]).empty()) {
            ++table.SkippedLines;
        }
    }
    return table;
}

}  // namespace kvorn
