#include <string>
#include <vector>

#include "cargo/cargo_tables.h"
#include "cli/cargo_command.h"
#include "cli/exit_status.h"
#include "cli/mode_run.h"

namespace kvorn {

// kvorn-calc --ship col|cap AMOUNT@TURN [--at T] GAMEDIR: every plan run with and without the
// new line, ranked by what it gains; the planets where it cannot act last, saying so.
// ExitFailed when a plan could not be read or calculated (the others are ranked).
int RunShipMode(const ModeRun& run) {
    std::vector<CargoPlan> plans;
    bool anyFailed = false;
    if (const int status = LoadCargoPlans(run, plans, anyFailed); status != ExitDone) {
        return status;
    }
    const CargoOptions& o = run.Given.Cargo;
    const std::int32_t at = run.Given.Planner.AtTurn.value_or(o.Turn + 10);
    const std::vector<ShipRow> ranked = RankShipment(plans, {o.Capital, o.Amount, o.Turn}, at);
    for (const ShipRow& row : ranked) {
        if (row.Failed) anyFailed = true;
    }
    const CargoTable rows = ShipTable(ranked, at);
    PrintCargoTable(run, rows, {2, 8});
    return anyFailed ? ExitFailed : ExitDone;
}

}  // namespace kvorn
