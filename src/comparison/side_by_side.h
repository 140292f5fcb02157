#pragma once
#include <optional>
#include <vector>

#include "simulation/result_table_reader.h"

// Two variants' tables turn by turn, for the comparison's "Side by side".
namespace kvorn {

struct SideBySideRow {
    double Turn = 0;
    // The rows of that turn; none where a table has no row for it (it ended sooner or
    // started later).
    std::optional<ResultRow> First;
    std::optional<ResultRow> Second;
    // Second less first, where both have the row.
    std::optional<double> DeltaPop;
    std::optional<double> DeltaInd;
    std::optional<double> DeltaCap;
    // The rows show other values (Size, Pop, COL, IND or CAP, as the tables write them), or
    // only one table has the turn.
    bool Differs = false;
};

struct TablesSideBySide {
    std::vector<SideBySideRow> Rows;  // by turn
    // The first turn whose rows differ; none when the tables are the same.
    std::optional<double> FirstParting;
};

TablesSideBySide SideBySide(const ResultTable& first, const ResultTable& second);

}  // namespace kvorn
