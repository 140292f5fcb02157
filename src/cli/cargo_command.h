#pragma once
#include <string>
#include <vector>

#include "cargo/cargo_plans.h"

// kvorn-calc --supply, --ledger, --ship and --budget: the cargo across a game. What the four
// modes share (supply_mode.cpp, ledger_mode.cpp, ship_mode.cpp, budget_mode.cpp).
namespace kvorn {

struct ModeRun;

// The plans of the game in the one directory. Gives ExitDone when the modes can go on, the
// plans that cannot be read named on Err and `anyFailed` set for them; else the message is
// printed and the exit status is ExitUsage (no directory) or ExitFailed (no game there, or
// its file cannot be read).
int LoadCargoPlans(const ModeRun& run, std::vector<CargoPlan>& plans, bool& anyFailed);

// The rows, the header first, aligned (the numbers to the right, `leftColumns` to the left)
// or as CSV.
void PrintCargoTable(const ModeRun& run, const std::vector<std::vector<std::string>>& rows,
                     const std::vector<std::size_t>& leftColumns);

}  // namespace kvorn
