#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cargo/cargo_views.h"

// The cargo views as tables of texts (CP1251), the header row first: kvorn-calc prints them
// and the cargo window shows them, so both show the same rows.
namespace kvorn {

using CargoTable = std::vector<std::vector<std::string>>;

// turn, planet ("all" for the total), name, col_held, col_made, cap_held, cap_made.
CargoTable SupplyTable(const std::vector<SupplyRow>& rows);
// turn, col_unloaded, col_loaded, cap_unloaded, cap_loaded, fleet_col, fleet_cap, planets,
// warnings (joined by "; ").
CargoTable LedgerTable(const std::vector<LedgerRow>& rows);
// rank, planet, name, last_turn_before, last_turn_after, turns_gained, ind_gain_at_T,
// cap_gain_at_T, note; a planet where the line cannot act has no rank and no gains.
CargoTable ShipTable(const std::vector<ShipRow>& rows, std::int32_t at);
// planet, name, line, last_turn_before, last_turn_after, note: a row per line added (one row
// for a plan without), then the chunks unplaced.
CargoTable BudgetTable(const BudgetSplit& split);

// What the budget says under its table.
inline constexpr const char* GreedySplit =
    "The split is greedy (each chunk where it gains most, given the chunks placed before), "
    "not proven best.";

}  // namespace kvorn
