#include "planner/plan_goal.h"

#include <cmath>
#include <limits>

#include "text/real_number.h"
#include "text/str.h"

namespace kvorn {

namespace {

double ColumnOf(const PlanRow& row, PlanColumn column) {
    switch (column) {
        case PlanColumn::Pop:
            return row.Pop;
        case PlanColumn::Col:
            return row.Col;
        case PlanColumn::Ind:
            return row.Ind;
        case PlanColumn::Cap:
            return row.Cap;
        case PlanColumn::Size:
            return row.Size;
    }
    return 0;
}

// The value as the table's two-decimal column shows it. Only a value within a cent of the
// goal can show otherwise than it compares, so only there is the text made.
double Shown(double value, double near) {
    if (!(std::fabs(value - near) < 0.01)) return value;
    double shown = value;
    ParseReal(FloatToStrDec(value, 2), shown);
    return shown;
}

// The greatest shown value of the column on rows up to the goal's turn.
double Greatest(const PlanRunResult& run, const PlanGoal& goal) {
    double best = -std::numeric_limits<double>::infinity();
    for (const PlanRow& row : run.Rows) {
        if (row.Turn > goal.Turn) break;
        best = std::fmax(best, Shown(ColumnOf(row, goal.Column), goal.Value));
    }
    return best;
}

const char* ColumnWord(PlanColumn column) {
    switch (column) {
        case PlanColumn::Pop:
            return "pop";
        case PlanColumn::Col:
            return "col";
        case PlanColumn::Ind:
            return "ind";
        case PlanColumn::Cap:
            return "cap";
        case PlanColumn::Size:
            return "size";
    }
    return "";
}

}  // namespace

bool MeetsGoal(const PlanRunResult& run, const PlanGoal& goal) {
    if (run.Failed) return false;
    switch (goal.What) {
        case PlanGoal::Kind::CompleteBy:
        case PlanGoal::Kind::Earliest:
            return run.Complete &&
                   (goal.What == PlanGoal::Kind::Earliest || run.LastTurn() <= goal.Turn);
        case PlanGoal::Kind::AtLeast:
            return Greatest(run, goal) >= goal.Value;
    }
    return false;
}

double GoalScore(const PlanRunResult& run, const PlanGoal& goal) {
    if (run.Failed || run.Rows.empty()) return -std::numeric_limits<double>::infinity();
    if (goal.What == PlanGoal::Kind::AtLeast) return Greatest(run, goal);
    // Industry never reaches 1e12 on a planet that fits the table; a completion scores above.
    if (run.Complete) return 1e15 - run.LastTurn();
    return run.Rows.back().Ind;
}

std::string GoalText(const PlanGoal& goal) {
    switch (goal.What) {
        case PlanGoal::Kind::CompleteBy:
            return "complete-by:" + std::to_string(goal.Turn);
        case PlanGoal::Kind::Earliest:
            return "earliest";
        case PlanGoal::Kind::AtLeast:
            return std::string(ColumnWord(goal.Column)) + ">=" + FloatToStrDec(goal.Value, 2) +
                   "@" + std::to_string(goal.Turn);
    }
    return "";
}

}  // namespace kvorn
