#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cargo/cargo_tables.h"
#include "cli/cargo_command.h"
#include "cli/exit_status.h"
#include "cli/mode_run.h"
#include "cli/terminal_text.h"

namespace kvorn {

// kvorn-calc --budget col|cap AMOUNT@T1-T2 [--chunk C] GAMEDIR: the lines the split would add
// to each plan (one a turn) with its last turn before and after them, the chunks that gain
// nowhere as "unplaced", and a word that the split is greedy (after the table; on Err with
// --csv). ExitFailed when a plan could not be read or calculated.
int RunBudgetMode(const ModeRun& run) {
    std::vector<CargoPlan> plans;
    bool anyFailed = false;
    if (const int status = LoadCargoPlans(run, plans, anyFailed); status != ExitDone) {
        return status;
    }
    const CargoOptions& o = run.Given.Cargo;
    BudgetRequest request;
    request.Capital = o.Capital;
    request.Amount = o.Amount;
    request.FirstTurn = o.Turn;
    request.LastTurn = o.LastTurn;
    request.Chunk = o.Chunk;
    if (const std::optional<std::string> problem = BudgetProblem(request)) {
        run.Err << MessagePrefix << "--budget: " << *problem << "\n" << TryHelp;
        return ExitUsage;
    }
    const BudgetSplit split = SplitBudget(plans, request);
    for (const BudgetPlan& plan : split.Plans) {
        if (plan.Failed) anyFailed = true;
    }
    const CargoTable rows = BudgetTable(split);
    PrintCargoTable(run, rows, {1, 2, 5});
    (run.Given.Csv ? run.Err : run.Out) << GreedySplit << "\n";
    return anyFailed ? ExitFailed : ExitDone;
}

}  // namespace kvorn
