#include <string>
#include <vector>

#include "cargo/cargo_tables.h"
#include "cli/cargo_command.h"
#include "cli/exit_status.h"
#include "cli/mode_run.h"

namespace kvorn {

// kvorn-calc --supply [--from T1] [--to T2] GAMEDIR: per turn and planet the COL and CAP held
// before the turn's deliveries and made over it, each plan run on past its end, then the
// turn's total as planet "all". ExitFailed when a plan could not be read or its run faults
// (the others are shown).
int RunSupplyMode(const ModeRun& run) {
    std::vector<CargoPlan> plans;
    bool anyFailed = false;
    if (const int status = LoadCargoPlans(run, plans, anyFailed); status != ExitDone) {
        return status;
    }
    const CargoOptions& o = run.Given.Cargo;
    const CargoTable rows = SupplyTable(GameSupply(plans, o.From, o.To));
    for (const CargoPlan& plan : plans) {
        if (plan.Inputs && RunPlan(*plan.Inputs).Failed) anyFailed = true;
    }
    PrintCargoTable(run, rows, {2});
    return anyFailed ? ExitFailed : ExitDone;
}

}  // namespace kvorn
