#pragma once
// Variants, targets and goals the planner's tests share.
#include <string>
#include <vector>

#include "planner/plan_search.h"

namespace kvorn {

// Size 1000, Res 10, Pop 1000 and nothing else: turn 1 builds 250 / 5.1 = 49.0196 IND, and
// the planet completes on turn 11 without help.
inline PlanInputs FullPlanet(std::vector<std::string> script = {}) {
    PlanInputs inputs;
    inputs.Size = 1000;
    inputs.Res = 10;
    inputs.Pop = 1000;
    inputs.Script = std::move(script);
    return inputs;
}

inline PlanTarget LineAmount(std::size_t line) {
    PlanTarget target;
    target.What = PlanTarget::Kind::LineAmount;
    target.Line = line;
    return target;
}

inline PlanTarget Start(StartingValue value) {
    PlanTarget target;
    target.What = PlanTarget::Kind::Start;
    target.Value = value;
    return target;
}

inline PlanGoal CompleteBy(std::int32_t turn) {
    PlanGoal goal;
    goal.What = PlanGoal::Kind::CompleteBy;
    goal.Turn = turn;
    return goal;
}

inline PlanGoal AtLeast(PlanColumn column, double value, std::int32_t turn) {
    PlanGoal goal;
    goal.What = PlanGoal::Kind::AtLeast;
    goal.Column = column;
    goal.Value = value;
    goal.Turn = turn;
    return goal;
}

inline bool MeetsAt(const PlanInputs& inputs, const PlanTarget& target, const PlanGoal& goal,
             double value) {
    return MeetsGoal(RunPlan(WithValue(inputs, target, value)), goal);
}

}  // namespace kvorn
