#pragma once
#include <cstdint>
#include <string>

#include "planner/plan_run.h"

// What a search asks of a run.
namespace kvorn {

enum class PlanColumn { Pop, Col, Ind, Cap, Size };

struct PlanGoal {
    enum class Kind {
        CompleteBy,  // the run ends with the end rule on a row whose turn is at most Turn
        AtLeast,     // some row with a turn at most Turn shows at least Value in Column
        Earliest,    // the earliest completion (turn targets only)
    };
    Kind What = Kind::CompleteBy;
    std::int32_t Turn = 0;
    PlanColumn Column = PlanColumn::Cap;
    double Value = 0;
};

// Whether the run meets a CompleteBy or an AtLeast goal; a run that faulted meets none. A
// column is compared as the table shows it, rounded to two decimals.
bool MeetsGoal(const PlanRunResult& run, const PlanGoal& goal);

// How close a run came, for telling the best of runs that all miss the goal: greater is
// better. CompleteBy and Earliest: a completion, the earlier the better, ahead of any run that
// does not complete, which count by their last IND (the end rule needs IND up to the size);
// AtLeast: the greatest value of the column up to the goal's turn, as shown. A fault is worst.
double GoalScore(const PlanRunResult& run, const PlanGoal& goal);

// The goal as kvorn-calc writes it: "complete-by:40", "cap>=500.00@40", "earliest".
std::string GoalText(const PlanGoal& goal);

}  // namespace kvorn
