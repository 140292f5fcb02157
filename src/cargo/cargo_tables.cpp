/*
 * Lays out the four cargo views as rows of text under a header row, without calculating anything.
 * Cells are matched to headers by position alone, so a column added or moved must change in the
 * header and in each push_back of that table. A blank cell means that the value does not apply, as
 * opposed to a zero.
 */
#include "cargo/cargo_tables.h"

#include "text/str.h"

namespace kvorn {

namespace {

std::string TableAmount(double value) { return FloatToStrDec(value, 2); }

}  // namespace

CargoTable SupplyTable(const std::vector<SupplyRow>& rows) {
    CargoTable table = {{"turn", "planet", "name", "col_held", "col_made", "cap_held", "cap_made"}};
    for (const SupplyRow& row : rows) {
        table.push_back({std::to_string(row.Turn),
                         row.Planet == 0 ? std::string("all") : std::to_string(row.Planet),
                         row.Name, TableAmount(row.ColHeld), TableAmount(row.ColMade),
                         TableAmount(row.CapHeld), TableAmount(row.CapMade)});
    }
    return table;
}

CargoTable LedgerTable(const std::vector<LedgerRow>& rows) {
    CargoTable table = {{"turn", "col_unloaded", "col_loaded", "cap_unloaded", "cap_loaded",
                         "fleet_col", "fleet_cap", "planets", "warnings"}};
    for (const LedgerRow& row : rows) {
        std::string warnings;
        for (const std::string& warning : row.Warnings) {
            warnings += (warnings.empty() ? "" : "; ") + warning;
        }
        table.push_back({std::to_string(row.Turn), TableAmount(row.ColUnloaded),
                         TableAmount(row.ColLoaded), TableAmount(row.CapUnloaded),
                         TableAmount(row.CapLoaded), TableAmount(row.Fleet.Col),
                         TableAmount(row.Fleet.Cap), row.Planets, warnings});
    }
    return table;
}

CargoTable ShipTable(const std::vector<ShipRow>& rows, std::int32_t at) {
    // The turn asked becomes part of two column names: 50 gives "ind_gain_at_50" and
    // "cap_gain_at_50".
    const std::string t = std::to_string(at);
    CargoTable table = {{"rank", "planet", "name", "last_turn_before", "last_turn_after",
                         "turns_gained", "ind_gain_at_" + t, "cap_gain_at_" + t, "note"}};
    for (const ShipRow& row : rows) {
        // Three cases: a ranked row is filled in full, a row whose line cannot act shows only its
        // last turn before, and a failed one neither turn, though RankShipment may have set both.
        const bool ranked = row.Rank.has_value();
        table.push_back({ranked ? std::to_string(*row.Rank) : "", std::to_string(row.Planet),
                         row.Name, row.Failed ? "" : std::to_string(row.LastBefore),
                         ranked ? std::to_string(row.LastAfter) : "",
                         ranked ? std::to_string(row.TurnsGained) : "",
                         ranked ? TableAmount(row.IndGain) : "",
                         ranked ? TableAmount(row.CapGain) : "", row.Note});
    }
    return table;
}

CargoTable BudgetTable(const BudgetSplit& split) {
    // The budget mode passes the indexes 1, 2 and 5 (name, line, note) to its printer, so moving a
    // column here means changing them there.
    CargoTable table = {{"planet", "name", "line", "last_turn_before", "last_turn_after", "note"}};
    for (const BudgetPlan& plan : split.Plans) {
        // The last turns belong to the plan with all its lines placed; a plan with several lines
        // repeats them on each row, and they are not the effect of that one line.
        const std::string before = plan.Failed ? "" : std::to_string(plan.LastBefore);
        const std::string after = plan.Failed ? "" : std::to_string(plan.LastAfter);
        if (plan.Lines.empty()) {
            table.push_back({std::to_string(plan.Planet), plan.Name, "", before, after, plan.Note});
        }
        for (const std::string& line : plan.Lines) {
            table.push_back(
                {std::to_string(plan.Planet), plan.Name, line, before, after, plan.Note});
        }
    }
    for (const std::string& line : split.Unplaced) {
        table.push_back({"", "", line, "", "", "unplaced: it gains nowhere"});
    }
    return table;
}

}  // namespace kvorn
