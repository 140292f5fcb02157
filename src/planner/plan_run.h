#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "planner/plan_inputs.h"

// One calculation of the planner: the inputs run through the same turn loop as the result
// table (simulation/model_run.h), keeping the values of every row instead of its text.
namespace kvorn {

// One row's values, as the table shows them in its columns.
struct PlanRow {
    std::int32_t Turn = 0;
    double Size = 0;
    double Res = 0;
    double Pop = 0;
    double Col = 0;
    double Ind = 0;
    double Cap = 0;

    bool operator==(const PlanRow&) const = default;
};

// How a run ended and what it wrote.
struct PlanRunResult {
    std::vector<PlanRow> Rows;  // the initial row and one per turn played
    // The run ended with the model's end rule ("The End.  CAP=POP").
    bool Complete = false;
    // The last row's note ("The End.  CAP=POP", "OutOfRange. Turns>300"), or the text of the
    // arithmetic fault that ended the run (then Failed is set).
    std::string Note;
    bool Failed = false;

    // The turn of the last row written; the start turn when none was.
    std::int32_t LastTurn() const { return Rows.empty() ? StartTurn : Rows.back().Turn; }
    // The row of `turn`: the last row with a turn at most `turn`, so the last row of all when
    // the run ended before it; nothing when no row was written.
    const PlanRow* RowAt(std::int32_t turn) const;

    std::int32_t StartTurn = 0;
};

// Calculates `inputs` (CP1251 script). Never throws for the model's faults: a fault is the
// result of the run. `result` is reused between calls to save its allocations.
void RunPlan(const PlanInputs& inputs, PlanRunResult& result);
PlanRunResult RunPlan(const PlanInputs& inputs);

}  // namespace kvorn
