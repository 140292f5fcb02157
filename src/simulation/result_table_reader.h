#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading a result table back from its text, as a player reads it: from Memo1, from a stored
// "Result.txt" or from a report. Knows nothing of windows; the text is CP1251.
namespace kvorn {

enum class ResultTableLayout {
    Unknown,            // no column heading of a result table was found
    WithoutSizeAndRes,  // Turn, Pop, Col, L, IND, CAP, %POP, %IND
    WithSizeAndRes,     // the terraforming layout: Size and Res after the turn
};

// One column of a row: its text as the table shows it ("1000.00") and its value. A column
// that overflowed keeps its whole text; "NAN", "INF" and "-INF" are read as such values.
struct ResultCell {
    std::string Text;
    double Value = 0;
};

struct ResultRow {
    ResultCell Turn;
    ResultCell Size;  // empty text and 0 without the Size and Res columns
    ResultCell Res;
    ResultCell Pop;
    ResultCell Col;
    ResultCell L;
    ResultCell Ind;
    ResultCell Cap;
    ResultCell PopPercent;  // %POP
    ResultCell IndPercent;  // %IND
    // Whatever follows the columns, as it stands: the turn's note, then the turn markers.
    std::string Note;
    // The turn's note alone ("Size>2500.00", "Res<0", "The End.  CAP=POP",
    // "OutOfRange. Turns>300"), without the markers that follow it.
    std::string TurnNote;
    bool TfOff = false;   // the row ends in the marker "TF=not"
    bool CapOff = false;  // the row ends in the marker "CAP=not"
    // The index of the row's line among the lines ReadResultTable read (0 from ReadResultRow),
    // so that a part of the text, such as the lines a player selected, takes its own rows.
    std::size_t Line = 0;
};

struct ResultTable {
    ResultTableLayout Layout = ResultTableLayout::Unknown;
    std::vector<ResultRow> Rows;
    // The table ends in its closing rule (a run that completed); what follows it, such as
    // the footer lines of a report, is no part of it.
    bool Closed = false;
    // Lines between the heading and the end that hold text but could not be read as rows
    // (a player's edit, for instance); they are skipped, as empty lines are.
    std::size_t SkippedLines = 0;
    // The lines "Game= ..." and "Variant=..." of the heading block, empty when missing.
    std::string GameLine;
    std::string VariantLine;
};

// Reads a row written by FormatResultRow (simulation/result_table_format.h). Its columns are
// separated by blanks and never hold one, also when a value is wider than its column and
// shifts the rest of the row, so the row splits exactly; every column must be a number (the
// turn a whole one); the note keeps its own blanks ("The End.  CAP=POP"). Gives nothing for
// any other line.
std::optional<ResultRow> ReadResultRow(std::string_view row, bool withSizeAndRes);

// Finds the first column heading of either layout (blanks after it do not count), skips the
// heading rule under it and reads the rows up to the closing rule or the last line. Gives
// an Unknown layout and no rows when there is no heading, as after the guide was shown.
ResultTable ReadResultTable(const std::vector<std::string>& lines);

}  // namespace kvorn
