#include <ostream>

#include "cli/exit_status.h"
#include "cli/mode_run.h"
#include "cli/planner_command.h"
#include "cli/table_printer.h"
#include "cli/terminal_text.h"
#include "planner/plan_search.h"

namespace kvorn {

// The smallest value of TARGET that meets GOAL: the value, "last turn: N" with the run's last
// note, then that run's table; with --csv one row of the value. ExitNoValue when no value in
// the range meets the goal (the best reached is shown).
int RunSeekMode(const ModeRun& run) {
    LoadedVariant v(run.Platform);
    if (const int status = LoadForPlanner(run, v); status != ExitDone) return status;
    const PlannerRequest& request = run.Given.Planner;
    const PlanTarget& target = *v.target;
    const PlanGoal& goal = *v.goal;
    const bool utf8 = PlannerUtf8(run);
    std::ostream& out = run.Out;
    std::ostream& err = run.Err;
    const double bound = request.Bound.value_or(DefaultSearchBound);
    const SeekResult result = Seek(v.inputs, target, goal, bound);
    const std::string value = ValueText(target, result.Value);
    if (run.Given.Csv) {
        PrintCsv({{"value", "last_turn", "complete", "note"},
                  {value, std::to_string(result.Run.LastTurn()), YesNo(result.Run.Complete),
                   result.Run.Note}},
                 out);
    } else {
        out << value << "\n";
        out << "last turn: " << result.Run.LastTurn() << "  " << TerminalText(result.Run.Note, utf8)
            << "\n";
        PrintTable(v, target, result.Value, utf8, out);
    }
    if (!result.NotExhaustive.empty()) {
        err << MessagePrefix << "not exhaustive: " << result.NotExhaustive << "\n";
    }
    if (!result.Found) {
        err << MessagePrefix << RangeText(v.inputs, target, bound) << " meets " << GoalText(goal)
            << "; the best reached is shown\n";
        return ExitNoValue;
    }
    return ExitDone;
}

}  // namespace kvorn
