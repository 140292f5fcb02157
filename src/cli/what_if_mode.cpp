/*
 * Answers a what-if request as a table. The stored variant is loaded first, then the range is
 * checked and turned into a list of values, WhatIf works through them, and its rows become text
 * fields printed as CSV or aligned columns. Header and fields are built separately under the same
 * two conditions, terraforming and a requested turn, so a column added to one has to be added to
 * the other.
 */
#include <ostream>

#include "cli/exit_status.h"
#include "cli/mode_run.h"
#include "cli/planner_command.h"
#include "cli/table_printer.h"
#include "cli/terminal_text.h"
#include "planner/plan_search.h"

namespace kvorn {

namespace {

// A missing row still appends its 4 fields, or 6 with size and res, as empty strings, so that the
// columns after it stay under their headings.
void AddRowValues(std::vector<std::string>& fields, const std::optional<PlanRow>& row,
                  bool withSizeAndRes) {
    auto add = [&](double PlanRow::*value) {
        fields.push_back(row ? Amount((*row).*value) : std::string());
    };
    add(&PlanRow::Pop);
    add(&PlanRow::Col);
    add(&PlanRow::Ind);
    add(&PlanRow::Cap);
    if (withSizeAndRes) {
        add(&PlanRow::Size);
        add(&PlanRow::Res);
    }
}

}  // namespace

// One line per value of TARGET from FROM to TO by STEP (at most MaxWhatIfValues): how its run
// ends, and with --at T its row of turn T.
int RunWhatIfMode(const ModeRun& run) {
    LoadedVariant v(run.Platform);
    if (const int status = LoadForPlanner(run, v); status != ExitDone) return status;
    const PlannerRequest& request = run.Given.Planner;
    // Read unchecked: this relies on LoadForPlanner having set the target whenever it gives
    // ExitDone.
    const PlanTarget& target = *v.target;
    std::ostream& out = run.Out;
    std::ostream& err = run.Err;
    if (const std::optional<std::string> problem =
            WhatIfProblem(target, request.From, request.To, request.Step)) {
        err << MessagePrefix << "--what-if: " << *problem << "\n" << TryHelp;
        return ExitUsage;
    }
    const std::optional<std::vector<double>> values =
        WhatIfValues(target, request.From, request.To, request.Step);
    if (!values) {
        err << MessagePrefix << "--what-if needs FROM <= TO, a STEP above 0 and at most "
            << MaxWhatIfValues << " values\n"
            << TryHelp;
        return ExitUsage;
    }
    const WhatIfResult table = WhatIf(v.inputs, target, *values, request.AtTurn);
    const bool withSizeAndRes = v.inputs.Terraforming;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{"value", "last_turn", "complete", "pop", "col", "ind", "cap"};
    if (withSizeAndRes) {
        header.emplace_back("size");
        header.emplace_back("res");
    }
    if (request.AtTurn) {
        // Four headings, matching the false passed to AddRowValues for this row below; turn 12
        // gives "pop_at_12".
        for (const char* name : {"pop_at_", "col_at_", "ind_at_", "cap_at_"}) {
            header.push_back(name + std::to_string(*request.AtTurn));
        }
    }
    // The note stays last because PrintAligned sets the last column to the left.
    header.emplace_back("note");
    rows.push_back(header);
    for (const WhatIfRow& row : table.Rows) {
        std::vector<std::string> fields{ValueText(target, row.Value), std::to_string(row.LastTurn),
                                        YesNo(row.Complete)};
        AddRowValues(fields, row.Last, withSizeAndRes);
        if (request.AtTurn) AddRowValues(fields, row.AtTurn, false);
        fields.push_back(row.Note);
        rows.push_back(std::move(fields));
    }
    if (run.Given.Csv) {
        PrintCsv(rows, out);
    } else {
        PrintAligned(rows, PlannerUtf8(run), out);
    }
    return ExitDone;
}

}  // namespace kvorn
