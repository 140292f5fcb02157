/*
 * Checks the CSV text of a result table, mostly along the path from table lines through
 * ReadResultTable to ResultTableCsv. The expected strings fix the column order, the newline after
 * each row and the note as last field. One case builds its ResultRow by hand, so that the bare
 * fields can be compared with the quoted text.
 */
#include "simulation/result_table_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulation/result_table_format.h"

namespace kvorn {
namespace {

using Lines = std::vector<std::string>;

TEST(ResultTableCsv, RowsOfATableWithoutTerraformingKeepTheirTextsAndNotes) {
    const Lines table{
        "Date : 01.02.2024 10:20:30",
        HeadingWithoutTerraforming,
        "====+=======+=======+=======+=======+=======+=====+=====+",
        "   5 1000.00   50.00  496.44  328.59    0.00 100.0  32.9 CAP=not",
        "  11 1000.00  110.00 1000.00 1000.00  174.39 100.0 100.0 The End.  CAP=POP",
        "=========================================================",
        "",
        "e-mail: someone@example.org",
    };
    // The date, the rules and the lines after the closing rule leave no trace. The note keeps its
    // two inner blanks.
    EXPECT_EQ(ResultTableCsv(ReadResultTable(table)),
              "Turn,Pop,Col,L,IND,CAP,%POP,%IND,note\n"
              "5,1000.00,50.00,496.44,328.59,0.00,100.0,32.9,CAP=not\n"
              "11,1000.00,110.00,1000.00,1000.00,174.39,100.0,100.0,The End.  CAP=POP\n");
}

TEST(ResultTableCsv, TerraformingAddsSizeAndResAndANoteWithMarkersStaysWhole) {
    const Lines table{
        HeadingWithTerraforming,
        "====+=======+=======+=======+=======+=======+=======+=======+=====+=====+",
        "   0 1000.00   10.00 1000.00    0.00  250.00    0.00    0.00 100.0   0.0 TF=not",
        "  38 2500.00    1.25 2500.00   12.50  650.00    0.00    0.00 100.0   0.0 Size>2500.00 "
        "CAP=not",
        // A value wider than its column shifts the rest of the row; the CSV holds it whole.
        "  39 12500.00    1.25 12500.00 1.00 3125.00 10.00 0.00 100.0   0.1",
    };
    // Turn 39 has no note, yet its line ends in a comma: the eleventh field is present and empty.
    EXPECT_EQ(ResultTableCsv(ReadResultTable(table)),
              "Turn,Size,Res,Pop,Col,L,IND,CAP,%POP,%IND,note\n"
              "0,1000.00,10.00,1000.00,0.00,250.00,0.00,0.00,100.0,0.0,TF=not\n"
              "38,2500.00,1.25,2500.00,12.50,650.00,0.00,0.00,100.0,0.0,Size>2500.00 CAP=not\n"
              "39,12500.00,1.25,12500.00,1.00,3125.00,10.00,0.00,100.0,0.1,\n");
}

TEST(ResultTableCsv, ANoteThatASpreadsheetWouldSplitIsQuoted) {
    ResultRow row;
    row.Turn.Text = "7";
    row.Note = "typed, by \"hand\"";
    const std::vector<std::string> fields = ResultRowCsvFields(row, false);
    ASSERT_EQ(fields.size(), ResultTableCsvHeader(false).size());
    // The field list holds the bare note; the quotes appear only in the text of ResultTableCsv.
    EXPECT_EQ(fields.back(), "typed, by \"hand\"");
    ResultTable table;
    table.Layout = ResultTableLayout::WithoutSizeAndRes;
    table.Rows.push_back(row);
    const std::string csv = ResultTableCsv(table);
    // Compares what follows the header. The seven unset fields between Turn and the note stay
    // empty, which makes eight commas, and each inner quote is doubled.
    EXPECT_EQ(csv.substr(csv.find('\n') + 1), "7,,,,,,,,\"typed, by \"\"hand\"\"\"\n");
}

// With no heading to tell the layout, the header is the one without Size and Res.
TEST(ResultTableCsv, TextWithoutATableGivesTheHeaderAlone) {
    EXPECT_EQ(ResultTableCsv(ReadResultTable({"no table here"})),
              "Turn,Pop,Col,L,IND,CAP,%POP,%IND,note\n");
}

}  // namespace
}  // namespace kvorn
