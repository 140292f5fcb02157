/*
 * Prints the outcome of a switch line for each turn that BestTurn returns, and names the best
 * turn. Loading comes first and its status is returned unchanged on failure, so the target is only
 * dereferenced after a successful load. The table goes to Out and the remarks to Err, which keeps
 * CSV output free of other text.
 */
#include <ostream>

#include "cli/exit_status.h"
#include "cli/mode_run.h"
#include "cli/planner_command.h"
#include "cli/table_printer.h"
#include "cli/terminal_text.h"
#include "planner/plan_search.h"

namespace kvorn {

// Every turn for a switch line (line N, or a new "ON t CAP = NOT" / "ON t TF = NOT"), then
// "best: T", the earliest completion; ExitNoValue when no turn completes the planet.
int RunBestTurnMode(const ModeRun& run) {
    LoadedVariant v(run.Platform);
    if (const int status = LoadForPlanner(run, v); status != ExitDone) return status;
    const PlanTarget& target = *v.target;
    const bool csv = run.Given.Csv;
    std::ostream& out = run.Out;
    std::ostream& err = run.Err;
    const TurnTableResult table = BestTurn(v.inputs, target);
    std::vector<std::vector<std::string>> rows;
    rows.push_back(csv ? std::vector<std::string>{"turn", "last_turn", "complete", "best", "note"}
                       : std::vector<std::string>{"turn", "last_turn", "complete", "note"});
    for (const WhatIfRow& row : table.Rows) {
        const std::string turn = ValueText(target, row.Value);
        std::vector<std::string> fields{turn, std::to_string(row.LastTurn), YesNo(row.Complete)};
        // Goes in before the note to match the CSV header; the aligned table has no such column
        // and names the best turn beneath it instead.
        if (csv) fields.emplace_back(YesNo(table.Best && *table.Best == row.Value));
        fields.push_back(row.Note);
        rows.push_back(std::move(fields));
    }
    if (csv) {
        PrintCsv(rows, out);
    } else {
        PrintAligned(rows, PlannerUtf8(run), out);
        out << "best: " << (table.Best ? std::to_string(*table.Best) : std::string("none")) << "\n";
    }
    if (!table.Best) {
        err << MessagePrefix << RangeText(v.inputs, target, 0) << " completes the planet\n";
        return ExitNoValue;
    }
    // Only a remark: a best turn was found, so the status is still ExitDone.
    if (table.BestNeverActs) {
        err << MessagePrefix << "the switch changes nothing on turn " << *table.Best
            << ": the planet completes as early without it\n";
    }
    return ExitDone;
}

}  // namespace kvorn
