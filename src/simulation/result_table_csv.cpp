/*
 * Turns a table already read into CSV text. Each cell's text is copied as it stands, not formatted
 * again from its number, so the digits match the table. One flag, taken from the layout, steers
 * both header and rows and keeps their columns in step.
 */
#include "simulation/result_table_csv.h"

#include "text/csv.h"

namespace kvorn {

std::vector<std::string> ResultTableCsvHeader(bool withSizeAndRes) {
    std::vector<std::string> header{"Turn"};
    if (withSizeAndRes) {
        header.emplace_back("Size");
        header.emplace_back("Res");
    }
    for (const char* name : {"Pop", "Col", "L", "IND", "CAP", "%POP", "%IND", "note"}) {
        header.emplace_back(name);
    }
    return header;
}

std::vector<std::string> ResultRowCsvFields(const ResultRow& row, bool withSizeAndRes) {
    std::vector<std::string> fields{row.Turn.Text};
    if (withSizeAndRes) {
        fields.push_back(row.Size.Text);
        fields.push_back(row.Res.Text);
    }
    // Position alone ties a field to its name, so this order must match ResultTableCsvHeader: 9
    // fields, or 11 with Size and Res.
    for (const ResultCell* cell :
         {&row.Pop, &row.Col, &row.L, &row.Ind, &row.Cap, &row.PopPercent, &row.IndPercent}) {
        fields.push_back(cell->Text);
    }
    fields.push_back(row.Note);
    return fields;
}

std::string ResultTableCsv(const ResultTable& table) {
    const bool withSizeAndRes = table.Layout == ResultTableLayout::WithSizeAndRes;
    std::string csv = CsvRow(ResultTableCsvHeader(withSizeAndRes));
    for (const ResultRow& row : table.Rows) csv += CsvRow(ResultRowCsvFields(row, withSizeAndRes));
    return csv;
}

}  // namespace kvorn
