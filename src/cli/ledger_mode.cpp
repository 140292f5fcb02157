#include <string>
#include <vector>

#include "cargo/cargo_tables.h"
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
    const CargoTable rows = LedgerTable(GameLedger(plans, {o.FleetCol, o.FleetCap}));
    for (const CargoPlan& plan : plans) {
        if (plan.Inputs && RunPlan(*plan.Inputs).Failed) anyFailed = true;
    }
    PrintCargoTable(run, rows, {7, 8});
    return anyFailed ? ExitFailed : ExitDone;
}

}  // namespace kvorn
