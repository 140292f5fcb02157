/*
 * Merges two result tables into one list and marks where they part. A map keyed by the turn's
 * value pairs the rows and hands them back in ascending order, so the first differing row met is
 * the earliest.
 */
#include "comparison/side_by_side.h"

#include <map>

namespace kvorn {

namespace {

// Compares the texts, so a value written another way counts as different even where the numbers
// agree.
bool SameValues(const ResultRow& a, const ResultRow& b) {
    return a.Size.Text == b.Size.Text && a.Pop.Text == b.Pop.Text && a.Col.Text == b.Col.Text &&
           a.Ind.Text == b.Ind.Text && a.Cap.Text == b.Cap.Text;
}

}  // namespace

TablesSideBySide SideBySide(const ResultTable& first, const ResultTable& second) {
    std::map<double, SideBySideRow> byTurn;
    for (const ResultRow& row : first.Rows) {
        // A turn that occurs twice in one table keeps its last row.
        SideBySideRow& at = byTurn[row.Turn.Value];
        at.Turn = row.Turn.Value;
        at.First = row;
    }
    for (const ResultRow& row : second.Rows) {
        SideBySideRow& at = byTurn[row.Turn.Value];
        at.Turn = row.Turn.Value;
        at.Second = row;
    }
    TablesSideBySide result;
    for (auto& [turn, row] : byTurn) {
        if (row.First && row.Second) {
            row.DeltaPop = row.Second->Pop.Value - row.First->Pop.Value;
            row.DeltaInd = row.Second->Ind.Value - row.First->Ind.Value;
            row.DeltaCap = row.Second->Cap.Value - row.First->Cap.Value;
            row.Differs = !SameValues(*row.First, *row.Second);
        } else {
            row.Differs = true;
        }
        if (row.Differs && !result.FirstParting) result.FirstParting = turn;
        // The row is moved out of the map, which is not read again.
        result.Rows.push_back(std::move(row));
    }
    return result;
}

}  // namespace kvorn
