#include <ostream>
#include <string>
#include <vector>

#include "cargo/cargo_views.h"
#include "cli/cargo_command.h"
#include "cli/exit_status.h"
#include "cli/mode_run.h"

namespace kvorn {

namespace {

constexpr const char* Greedy =
    "The split is greedy (each chunk where it gains most, given the chunks placed before), "
    "not proven best.";

}  // namespace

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
    const BudgetSplit split = SplitBudget(plans, request);
    std::vector<std::vector<std::string>> rows = {
        {"planet", "name", "line", "last_turn_before", "last_turn_after", "note"}};
    for (const BudgetPlan& plan : split.Plans) {
        if (plan.Failed) anyFailed = true;
        const std::string before = plan.Failed ? "" : std::to_string(plan.LastBefore);
        const std::string after = plan.Failed ? "" : std::to_string(plan.LastAfter);
        if (plan.Lines.empty()) {
            rows.push_back({std::to_string(plan.Planet), plan.Name, "", before, after, plan.Note});
        }
        for (const std::string& line : plan.Lines) {
            rows.push_back({std::to_string(plan.Planet), plan.Name, line, before, after, plan.Note});
        }
    }
    for (const std::string& line : split.Unplaced) {
        rows.push_back({"", "", line, "", "", "unplaced: it gains nowhere"});
    }
    PrintCargoTable(run, rows, {1, 2, 5});
    (run.Given.Csv ? run.Err : run.Out) << Greedy << "\n";
    return anyFailed ? ExitFailed : ExitDone;
}

}  // namespace kvorn
