#include "planner/plan_search.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "simulation/command_script.h"
#include "text/str.h"

namespace kvorn {

namespace {

using Cents = std::int64_t;

double FromCents(Cents cents) { return static_cast<double>(cents) / 100; }

// The cents of an amount within MaxPlanAmount, rounded as the two-decimal text is.
Cents ToCents(double value) { return std::llround(value * 100); }

// Shortest text that reads back as `value`, for values that two decimals would misstate.
std::string Exact(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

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
        const Outcome* outcome = Try(cents);
        return outcome && outcome->Met;
    }

    // Whether `cents` scores at least `score`; false also once the search was cancelled.
    bool Reaches(Cents cents, double score) {
        const Outcome* outcome = Try(cents);
        return outcome && outcome->Score >= score;
    }

    // Bisects between a value for which `holds` is false and a greater one for which it is
    // true, down to a cent; gives the smallest true value of the pair it ends on.
    template <class Holds>
    Cents Bisect(Cents fails, Cents meets, Holds holds) {
        while (meets - fails > 1 && !cancelled_) {
            const Cents middle = fails + (meets - fails) / 2;
            (holds(middle) ? meets : fails) = middle;
        }
        return meets;
    }
    Cents Bisect(Cents fails, Cents meets) {
        return Bisect(fails, meets, [this](Cents c) { return Meets(c); });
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
    double ScoreOf(Cents cents) const { return tried_.at(cents).Score; }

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
    // The greatest tried value below `limit` that scores less than `score`.
    std::optional<Cents> GreatestBelowScoring(Cents limit, double score) const {
        std::optional<Cents> found;
        for (const auto& [cents, outcome] : tried_) {
            if (cents >= limit) break;
            if (outcome.Score < score) found = cents;
        }
        return found;
    }

    // Every pair of neighbours among the values tried where the goal goes from failing to
    // met, as (failing, meeting).
    std::vector<std::pair<Cents, Cents>> Changes() const {
        std::vector<std::pair<Cents, Cents>> changes;
        const Cents* before = nullptr;
        bool beforeMet = false;
        for (const auto& [cents, outcome] : tried_) {
            if (before && !beforeMet && outcome.Met) changes.emplace_back(*before, cents);
            before = &cents;
            beforeMet = outcome.Met;
        }
        return changes;
    }

    // The runs a search is now expected to take in all, for the progress shown.
    void ExpectMore(std::size_t runs) { expected_ = std::max(expected_, tried_.size() + runs); }

    bool Cancelled() const { return cancelled_; }
    std::size_t Runs() const { return tried_.size(); }

  private:
    struct Outcome {
        bool Met = false;
        double Score = 0;
    };

    const Outcome* Try(Cents cents) {
        if (const auto known = tried_.find(cents); known != tried_.end()) return &known->second;
        if (cancelled_) return nullptr;
        RunPlan(WithValue(inputs_, target_, FromCents(cents)), run_);
        const auto added =
            tried_.emplace(cents, Outcome{MeetsGoal(run_, goal_), GoalScore(run_, goal_)}).first;
        if (progress_ && !progress_(tried_.size(), std::max(expected_, tried_.size()))) {
            cancelled_ = true;
        }
        return &added->second;
    }

    const PlanInputs& inputs_;
    const PlanTarget& target_;
    const PlanGoal& goal_;
    const PlanProgress& progress_;
    std::map<Cents, Outcome> tried_;
    PlanRunResult run_;
    // About what a search of the default range takes that finds its answer by bisection.
    std::size_t expected_ = 260;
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

// A range of at most this many cents is tried cent by cent when no bracket value meets the
// goal; a wider one on a grid: values a few percent apart from a cent up (a goal met only on
// a narrow band of small amounts is found as one met on a band of large ones), and values
// evenly spread over the range.
constexpr Cents EveryCentUpTo = 600;
constexpr double GridRatio = 1.04;
constexpr int GridEven = 100;

std::vector<Cents> Grid(Cents top) {
    std::vector<Cents> values;
    if (top <= EveryCentUpTo) {
        for (Cents c = 1; c <= top; ++c) values.push_back(c);
        return values;
    }
    for (double c = 1; c < static_cast<double>(top); c = std::max(c + 1, std::floor(c * GridRatio))) {
        values.push_back(static_cast<Cents>(c));
    }
    for (const Cents c : Spread(0, top, GridEven)) values.push_back(c);
    values.push_back(top);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

std::string CentsText(Cents cents) { return FloatToStrDec(FromCents(cents), 2); }

SeekResult SeekAmount(const PlanInputs& inputs, const PlanTarget& target, const PlanGoal& goal,
                      double bound, const PlanProgress& progress) {
    AmountSearch search(inputs, target, goal, progress);
    const Cents top = ToCents(bound > 0 ? std::min(bound, MaxPlanAmount) : 0.0);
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
            result.NotExhaustive = CentsText(refined) + " meets the goal, yet " +
                                   CentsText(*answer - 1) +
                                   " does not: the goal is not met by every greater value, "
                                   "and the values below " +
                                   CentsText(refined) + " were not all tried";
            answer = refined;
        } else if (const std::optional<Cents> above = search.SmallestFailingAbove(*answer)) {
            result.NotExhaustive = CentsText(*above) + " does not meet the goal although " +
                                   CentsText(*answer) +
                                   " does: the goal is not met by every greater value, and "
                                   "the values below the answer were not all tried";
        }
    } else if (!answer && !search.Cancelled() && top > 0) {
        // No bracket value meets the goal; one that is not monotone may still be met between
        // them: a grid over the range, then a bisection at every change from failing to met.
        const std::vector<Cents> grid = Grid(top);
        search.ExpectMore(grid.size() + 40);
        for (const Cents value : grid) search.Meets(value);
        for (const auto& [fails, meets] : search.Changes()) {
            const Cents found = search.Bisect(fails, meets);
            if (!answer || found < *answer) answer = found;
        }
        if (top > EveryCentUpTo) {
            const std::string tried = std::to_string(search.Runs()) + " values from 0.00 to " +
                                      CentsText(top) + " were tried, not every cent";
            result.NotExhaustive =
                answer ? CentsText(*answer) +
                             " meets the goal, yet no value of 1.00, 2.00, 4.00, ... up to " +
                             CentsText(top) +
                             " does: the goal is not met by every greater value, and " + tried
                       : tried;
        }
    }
    if (!answer && !search.Cancelled()) {
        // The best reached: the least amount that gives the best result found.
        for (int round = 0; round < 4 && !search.Cancelled(); ++round) {
            const Cents best = search.Best();
            const double score = search.ScoreOf(best);
            const std::optional<Cents> below = search.GreatestBelowScoring(best, score);
            if (!below || best - *below <= 1) break;
            search.Bisect(*below, best, [&](Cents c) { return search.Reaches(c, score); });
            if (search.Best() == best) break;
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

std::optional<std::string> ValueProblem(const PlanTarget& target, double value) {
    if (!(std::fabs(value) <= MaxPlanAmount)) {
        return Exact(value) + " is beyond what the planner counts (at most " +
               FloatToStrDec(MaxPlanAmount, 2) + ")";
    }
    // The nearest whole number of cents (or turns), within what a double holds of the text.
    const double scaled = IsTurnTarget(target) ? value : value * 100;
    if (std::fabs(scaled - std::round(scaled)) > 1e-6 * std::max(1.0, std::fabs(scaled))) {
        return Exact(value) + (IsTurnTarget(target) ? " is not a whole turn"
                                                    : " is finer than a cent (0.01)");
    }
    return std::nullopt;
}

std::optional<std::string> WhatIfProblem(const PlanTarget& target, double from, double to,
                                         double step) {
    const std::pair<const char*, double> values[] = {{"from ", from}, {"to ", to}, {"step ", step}};
    for (const auto& [name, value] : values) {
        if (std::optional<std::string> problem = ValueProblem(target, value)) return name + *problem;
    }
    return std::nullopt;
}

std::optional<std::vector<double>> WhatIfValues(const PlanTarget& target, double from, double to,
                                                double step) {
    if (WhatIfProblem(target, from, to, step)) return std::nullopt;
    // Counted in whole units (cents, or turns), so that the end is reached exactly.
    const bool turns = IsTurnTarget(target);
    auto units = [turns](double value) {
        return turns ? std::llround(value) : ToCents(value);
    };
    const Cents first = units(from);
    const Cents last = units(to);
    const Cents by = units(step);
    if (by <= 0 || last < first) return std::nullopt;
    const Cents count = (last - first) / by + 1;
    if (count > static_cast<Cents>(MaxWhatIfValues)) return std::nullopt;
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(count));
    for (Cents i = 0; i < count; ++i) {
        const Cents value = first + by * i;
        values.push_back(turns ? static_cast<double>(value) : FromCents(value));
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
        // Ties go to the earlier turn, so a switch that acts comes before one that does not;
        // the best is one that does not when none that acts does as well.
        PlanInputs without = inputs;
        if (target.What == PlanTarget::Kind::LineTurn && target.Line < without.Script.size()) {
            without.Script.erase(without.Script.begin() +
                                 static_cast<std::ptrdiff_t>(target.Line));
        }
        const PlanRunResult atBest = RunPlan(WithValue(inputs, target, *table.Best));
        const PlanRunResult plain = RunPlan(without);
        table.BestNeverActs = atBest.Rows == plain.Rows && atBest.Note == plain.Note;
    }
    return table;
}

std::optional<std::string> NeverActs(const PlanInputs& inputs, const PlanTarget& target) {
    std::int32_t turn = 0;
    if (target.What == PlanTarget::Kind::NewDelivery) {
        turn = target.Turn;
    } else if (target.What == PlanTarget::Kind::LineAmount && !TargetProblem(inputs, target)) {
        turn = DiagnoseScriptLine(inputs.Script[target.Line]).Turn;
    } else {
        return std::nullopt;
    }
    const std::int64_t first = static_cast<std::int64_t>(inputs.StartTurn) + 1;
    const std::int64_t last = static_cast<std::int64_t>(inputs.StartTurn) + TurnsTried;
    if (turn >= first && turn <= last) return std::nullopt;
    return "a delivery on turn " + std::to_string(turn) + " never acts: a run plays the turns " +
           std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace kvorn
