#include "planner/plan_search.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "text/str.h"

namespace kvorn {

namespace {

using Cents = std::int64_t;

double FromCents(Cents cents) { return static_cast<double>(cents) / 100; }

WhatIfRow RowOf(double value, const PlanRunResult& run, std::optional<std::int32_t> atTurn) {
    WhatIfRow row;
    row.Value = value;
    row.LastTurn = run.LastTurn();
    row.Complete = run.Complete;
    row.Failed = run.Failed;
    row.Note = run.Note;
    if (!run.Rows.empty()) row.Last = run.Rows.back();
    if (atTurn) {
        if (const PlanRow* at = run.RowAt(*atTurn)) row.AtTurn = *at;
    }
    return row;
}

// The amounts tried so far and what they gave; every answer is one of them.
class AmountSearch {
  public:
    AmountSearch(const PlanInputs& inputs, const PlanTarget& target, const PlanGoal& goal,
                 const PlanProgress& progress)
        : inputs_(inputs), target_(target), goal_(goal), progress_(progress) {}

    // Whether `cents` meets the goal; false also once the search was cancelled.
    bool Meets(Cents cents) {
        if (const auto known = tried_.find(cents); known != tried_.end()) return known->second.Met;
        if (cancelled_) return false;
        RunPlan(WithValue(inputs_, target_, FromCents(cents)), run_);
        const Outcome outcome{MeetsGoal(run_, goal_), GoalScore(run_, goal_)};
        tried_.emplace(cents, outcome);
        if (progress_ && !progress_(tried_.size(), ExpectedRuns)) cancelled_ = true;
        return outcome.Met;
    }

    // Bisects between a value that fails and a greater one that meets the goal, down to a
    // cent; gives the smallest meeting value of the pair it ends on.
    Cents Bisect(Cents fails, Cents meets) {
        while (meets - fails > 1 && !cancelled_) {
            const Cents middle = fails + (meets - fails) / 2;
            (Meets(middle) ? meets : fails) = middle;
        }
        return meets;
    }

    // The best value tried: the greatest score, ties to the smaller value.
    Cents Best() const {
        Cents best = 0;
        double bestScore = -HUGE_VAL;
        bool any = false;
        for (const auto& [cents, outcome] : tried_) {
            if (!any || outcome.Score > bestScore) {
                best = cents;
                bestScore = outcome.Score;
                any = true;
            }
        }
        return best;
    }

    // The smallest tried value that meets the goal, and the greatest that fails below it.
    std::optional<Cents> SmallestMeeting() const {
        for (const auto& [cents, outcome] : tried_) {
            if (outcome.Met) return cents;
        }
        return std::nullopt;
    }
    Cents GreatestFailingBelow(Cents limit) const {
        Cents found = 0;
        for (const auto& [cents, outcome] : tried_) {
            if (cents >= limit) break;
            if (!outcome.Met) found = cents;
        }
        return found;
    }
    std::optional<Cents> SmallestFailingAbove(Cents limit) const {
        for (auto it = tried_.upper_bound(limit); it != tried_.end(); ++it) {
            if (!it->second.Met) return it->first;
        }
        return std::nullopt;
    }

    bool Cancelled() const { return cancelled_; }
    std::size_t Runs() const { return tried_.size(); }

  private:
    // About what a search of the default range takes; only for the progress shown.
    static constexpr std::size_t ExpectedRuns = 260;

    struct Outcome {
        bool Met = false;
        double Score = 0;
    };
    const PlanInputs& inputs_;
    const PlanTarget& target_;
    const PlanGoal& goal_;
    const PlanProgress& progress_;
    std::map<Cents, Outcome> tried_;
    PlanRunResult run_;
    bool cancelled_ = false;
};

// Values spread evenly over the open range (low, high), a few of them.
std::vector<Cents> Spread(Cents low, Cents high, int count) {
    std::vector<Cents> values;
    if (high - low < 2) return values;
    for (int i = 1; i <= count; ++i) {
        const Cents value = low + (high - low) * i / (count + 1);
        if (value > low && value < high && (values.empty() || values.back() != value)) {
            values.push_back(value);
        }
    }
    return values;
}

// How many values below and above the bisection's answer check that the goal is monotone.
constexpr int CheckValuesBelow = 200;
constexpr int CheckValuesAbove = 16;

SeekResult SeekAmount(const PlanInputs& inputs, const PlanTarget& target, const PlanGoal& goal,
                      double bound, const PlanProgress& progress) {
    AmountSearch search(inputs, target, goal, progress);
    const Cents top = std::max<Cents>(0, std::llround(bound * 100));
    SeekResult result;
    std::optional<Cents> answer;
    Cents bracketTop = 0;
    if (search.Meets(0)) {
        answer = 0;
    } else {
        // Bracket: 1.00, 2.00, 4.00, ... up to the bound.
        Cents fails = 0;
        for (Cents step = 100;; step = std::min(step * 2, top)) {
            const Cents candidate = std::min(step, top);
            if (candidate <= fails || search.Cancelled()) break;
            bracketTop = candidate;
            if (search.Meets(candidate)) {
                answer = search.Bisect(fails, candidate);
                break;
            }
            fails = candidate;
            if (candidate == top) break;
        }
    }
    if (answer && *answer > 0 && !search.Cancelled()) {
        // The bisection trusts that more never hurts; a few values either side check it.
        for (const Cents value : Spread(0, *answer - 1, CheckValuesBelow)) search.Meets(value);
        for (const Cents value : Spread(*answer, bracketTop + 1, CheckValuesAbove)) {
            search.Meets(value);
        }
        const Cents smallest = *search.SmallestMeeting();
        if (smallest < *answer) {
            const Cents below = search.GreatestFailingBelow(smallest);
            const Cents refined = search.Bisect(below, smallest);
            result.NotExhaustive = FloatToStrDec(FromCents(refined), 2) + " meets the goal, yet " +
                                   FloatToStrDec(FromCents(*answer - 1), 2) +
                                   " does not: the goal is not met by every greater value, "
                                   "and the values below " +
                                   FloatToStrDec(FromCents(refined), 2) + " were not all tried";
            answer = refined;
        } else if (const std::optional<Cents> above = search.SmallestFailingAbove(*answer)) {
            result.NotExhaustive = FloatToStrDec(FromCents(*above), 2) +
                                   " does not meet the goal although " +
                                   FloatToStrDec(FromCents(*answer), 2) +
                                   " does: the goal is not met by every greater value, and "
                                   "the values below the answer were not all tried";
        }
    }
    result.Cancelled = search.Cancelled();
    result.Runs = search.Runs();
    if (result.Cancelled) return result;
    result.Found = answer.has_value();
    const Cents value = answer ? *answer : search.Best();
    result.Value = FromCents(value);
    RunPlan(WithValue(inputs, target, result.Value), result.Run);
    return result;
}

// Every turn of a line or a new switch, with the row of `atTurn` kept when one is named.
TurnTableResult AllTurns(const PlanInputs& inputs, const PlanTarget& target,
                         const PlanProgress& progress) {
    TurnTableResult table;
    table.Rows.reserve(TurnsTried);
    PlanRunResult run;
    for (std::int32_t i = 1; i <= TurnsTried; ++i) {
        const double turn = static_cast<double>(inputs.StartTurn) + i;
        RunPlan(WithValue(inputs, target, turn), run);
        table.Rows.push_back(RowOf(turn, run, std::nullopt));
        if (progress && !progress(table.Rows.size(), TurnsTried)) {
            table.Cancelled = true;
            return table;
        }
    }
    return table;
}

// The earliest completion, ties to the earlier turn.
std::optional<std::size_t> EarliestCompletion(const std::vector<WhatIfRow>& rows) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Complete && (!best || rows[i].LastTurn < rows[*best].LastTurn)) best = i;
    }
    return best;
}

SeekResult SeekTurn(const PlanInputs& inputs, const PlanTarget& target, const PlanGoal& goal,
                    const PlanProgress& progress) {
    SeekResult result;
    const TurnTableResult table = AllTurns(inputs, target, progress);
    result.Runs = table.Rows.size();
    if (table.Cancelled) {
        result.Cancelled = true;
        return result;
    }
    std::optional<std::size_t> chosen;
    if (goal.What == PlanGoal::Kind::Earliest) {
        chosen = EarliestCompletion(table.Rows);
    } else {
        // The table keeps no rows of the runs, so the meeting ones are run again as needed:
        // the earliest turn that meets the goal is the first.
        PlanRunResult run;
        for (std::size_t i = 0; i < table.Rows.size() && !chosen; ++i) {
            RunPlan(WithValue(inputs, target, table.Rows[i].Value), run);
            if (MeetsGoal(run, goal)) chosen = i;
        }
    }
    result.Found = chosen.has_value();
    if (!chosen) {
        // The best reached: the greatest score, ties to the earlier turn.
        double bestScore = -HUGE_VAL;
        PlanRunResult run;
        for (std::size_t i = 0; i < table.Rows.size(); ++i) {
            RunPlan(WithValue(inputs, target, table.Rows[i].Value), run);
            const double score = GoalScore(run, goal);
            if (!chosen || score > bestScore) {
                chosen = i;
                bestScore = score;
            }
        }
    }
    result.Value = table.Rows[*chosen].Value;
    RunPlan(WithValue(inputs, target, result.Value), result.Run);
    return result;
}

}  // namespace

SeekResult Seek(const PlanInputs& inputs, const PlanTarget& target, const PlanGoal& goal,
                double bound, const PlanProgress& progress) {
    return IsTurnTarget(target) ? SeekTurn(inputs, target, goal, progress)
                                : SeekAmount(inputs, target, goal, bound, progress);
}

std::optional<std::vector<double>> WhatIfValues(const PlanTarget& target, double from, double to,
                                                double step) {
    if (!(step > 0) || !(to >= from)) return std::nullopt;
    const double count = std::floor((to - from) / step + 1e-9) + 1;
    if (!(count <= static_cast<double>(MaxWhatIfValues))) return std::nullopt;
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < static_cast<int>(count); ++i) {
        const double value = from + step * i;
        // As the value is written into the script or the field.
        values.push_back(IsTurnTarget(target)
                             ? std::round(value)
                             : static_cast<double>(std::llround(value * 100)) / 100);
    }
    return values;
}

WhatIfResult WhatIf(const PlanInputs& inputs, const PlanTarget& target,
                    const std::vector<double>& values, std::optional<std::int32_t> atTurn,
                    const PlanProgress& progress) {
    WhatIfResult result;
    result.Rows.reserve(values.size());
    PlanRunResult run;
    for (const double value : values) {
        RunPlan(WithValue(inputs, target, value), run);
        result.Rows.push_back(RowOf(value, run, atTurn));
        if (progress && !progress(result.Rows.size(), values.size())) {
            result.Cancelled = true;
            break;
        }
    }
    return result;
}

TurnTableResult BestTurn(const PlanInputs& inputs, const PlanTarget& target,
                         const PlanProgress& progress) {
    TurnTableResult table = AllTurns(inputs, target, progress);
    if (table.Cancelled) return table;
    if (const std::optional<std::size_t> best = EarliestCompletion(table.Rows)) {
        table.Best = static_cast<std::int32_t>(table.Rows[*best].Value);
    }
    return table;
}

}  // namespace kvorn
