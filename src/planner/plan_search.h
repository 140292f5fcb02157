#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planner/plan_goal.h"
#include "planner/plan_inputs.h"
#include "planner/plan_run.h"

// The planner's questions, each answered by full runs of the model: the smallest value that
// meets a goal, a table of values, and the best turn for a switch.
namespace kvorn {

// Told after every run with the runs done and the runs a search expects in all (an estimate
// for a search of amounts); false stops the search, which then reports Cancelled.
using PlanProgress = std::function<bool(std::size_t done, std::size_t total)>;

// How far amounts are searched by default, from 0.
inline constexpr double DefaultSearchBound = 1'000'000;

// Amounts are searched and tried in whole cents; up to this amount a double holds every cent
// exactly (and far more than a planet can use).
inline constexpr double MaxPlanAmount = 10'000'000'000'000;

// Why `value` cannot be a value of `target` (an amount finer than a cent or beyond
// MaxPlanAmount, a turn that is not whole), in the program's words; nothing when it can.
std::optional<std::string> ValueProblem(const PlanTarget& target, double value);

// A turn target is tried on every turn a line can act on: the start turn + 1 to + 301.
inline constexpr std::int32_t TurnsTried = 301;

struct SeekResult {
    bool Found = false;      // Value meets the goal; else Value is the best reached
    bool Cancelled = false;  // stopped by the progress callback; nothing else holds
    double Value = 0;
    PlanRunResult Run;  // the run of Value
    // Empty when the search tried what it had to; else why a smaller value may exist.
    std::string NotExhaustive;
    std::size_t Runs = 0;
};

// The smallest amount from 0 to `bound` (in cents, as the script and the table show amounts)
// that meets `goal`, found by bracketing from 1.00 upwards and bisecting; every candidate is
// a full run. A few more values below and above the answer are tried as a check: when one
// contradicts the bisection (the goal is not monotone in the amount), the smallest value seen
// that meets it is refined and NotExhaustive says so. When no bracket value meets the goal, a
// grid over the range (every cent of a small one) and a bisection at each change from failing
// to met look further; NotExhaustive says when not every cent was tried. With no value found,
// Value is the least amount seen that gives the best result reached. For a turn target, every turn from the
// start turn + 1 to + 301 is tried: the earliest meeting the goal, or with Earliest the one
// with the earliest completion (ties to the earlier turn). A target or goal that does not fit
// (Earliest on an amount) is the caller's to refuse.
SeekResult Seek(const PlanInputs& inputs, const PlanTarget& target, const PlanGoal& goal,
                double bound = DefaultSearchBound, const PlanProgress& progress = {});

// One value of a what-if table.
struct WhatIfRow {
    double Value = 0;
    std::int32_t LastTurn = 0;
    bool Complete = false;
    bool Failed = false;
    std::string Note;  // the run's last note or its fault
    std::optional<PlanRow> Last;
    std::optional<PlanRow> AtTurn;  // the row of the named turn, when one was named
};

inline constexpr std::size_t MaxWhatIfValues = 1000;

// Why `from`, `to` or `step` cannot be a what-if range of `target` (ValueProblem of one of
// them, naming it), in the program's words; nothing when each can.
std::optional<std::string> WhatIfProblem(const PlanTarget& target, double from, double to,
                                         double step);

// The values from `from` to `to` by `step`, counted in cents (or whole turns for a turn
// target), the end included; nothing when WhatIfProblem names a problem, the step is not
// positive, `to` lies below `from` or there would be more than MaxWhatIfValues of them.
std::optional<std::vector<double>> WhatIfValues(const PlanTarget& target, double from, double to,
                                                double step);

struct WhatIfResult {
    std::vector<WhatIfRow> Rows;
    bool Cancelled = false;
};

WhatIfResult WhatIf(const PlanInputs& inputs, const PlanTarget& target,
                    const std::vector<double>& values, std::optional<std::int32_t> atTurn,
                    const PlanProgress& progress = {});

// Every turn tried for a switch line or a new switch, and the best of them.
struct TurnTableResult {
    std::vector<WhatIfRow> Rows;       // Value is the turn
    std::optional<std::int32_t> Best;  // the earliest completion, ties to the earlier turn
    // The switch changes nothing on the best turn (its run is the run without it, as when
    // the planet completes before the switch's turn): the best is to leave the switch out.
    bool BestNeverActs = false;
    bool Cancelled = false;
};

TurnTableResult BestTurn(const PlanInputs& inputs, const PlanTarget& target,
                         const PlanProgress& progress = {});

// Why the line of `target` can never act on `inputs` (a delivery whose turn lies outside the
// turns a run plays: the start turn + 1 to + 301), in the program's words; nothing when it
// can, and for targets whose turn is searched.
std::optional<std::string> NeverActs(const PlanInputs& inputs, const PlanTarget& target);

}  // namespace kvorn
