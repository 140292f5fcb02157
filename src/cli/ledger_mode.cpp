#include <string>
#include <vector>

#include "cargo/cargo_views.h"
#include "cli/cargo_command.h"
#include "cli/exit_status.h"
#include "cli/mode_run.h"

namespace kvorn {

// kvorn-calc --ledger [--fleet COL,CAP] GAMEDIR: every turn on which a plan delivers, what is
// unloaded and loaded, the fleet's load after it, the planets' deliveries and the warnings
// (rows, not failures). ExitFailed when a plan could not be read or its run faults.
int RunLedgerMode(const ModeRun& run) {
    std::vector<CargoPlan> plans;
    bool anyFailed = false;
    if (const int status = LoadCargoPlans(run, plans, anyFailed); status != ExitDone) {
        return status;
    }
    const CargoOptions& o = run.Given.Cargo;
    std::vector<std::vector<std::string>> rows = {
        {"turn", "col_unloaded", "col_loaded", "cap_unloaded", "cap_loaded", "fleet_col",
         "fleet_cap", "planets", "warnings"}};
    for (const LedgerRow& row : GameLedger(plans, {o.FleetCol, o.FleetCap})) {
        std::string warnings;
        for (const std::string& warning : row.Warnings) {
            warnings += (warnings.empty() ? "" : "; ") + warning;
        }
        rows.push_back({std::to_string(row.Turn), CargoAmount(row.ColUnloaded),
                        CargoAmount(row.ColLoaded), CargoAmount(row.CapUnloaded),
                        CargoAmount(row.CapLoaded), CargoAmount(row.Fleet.Col),
                        CargoAmount(row.Fleet.Cap), row.Planets, warnings});
    }
    for (const CargoPlan& plan : plans) {
        if (plan.Inputs && RunPlan(*plan.Inputs).Failed) anyFailed = true;
    }
    PrintCargoTable(run, rows, {7, 8});
    return anyFailed ? ExitFailed : ExitDone;
}

}  // namespace kvorn
