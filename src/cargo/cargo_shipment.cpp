/*
 * Finds out what extra script lines are worth by running plans with and without them. RankShipment
 * tries one line on several plans and orders them by gain; SplitBudget cuts a per-turn amount into
 * chunks and gives each to the plan that gains most, with the earlier chunks already in place.
 * Both measure through GainOf and compare turns, then IND, then CAP, so a change to that order
 * must be made in both. SplitBudget does not test the chunk limit itself: a caller asks
 * BudgetProblem first, as the budget mode does.
 */
#include <algorithm>
#include <tuple>

#include "cargo/cargo_views.h"
#include "planner/plan_search.h"

namespace kvorn {

namespace {

PlanTarget NewLine(bool capital, std::int32_t turn) {
    PlanTarget target;
    target.What = PlanTarget::Kind::NewDelivery;
    target.Capital = capital;
    target.Turn = turn;
    return target;
}

// A turn the run has no row for counts as 0.
double IndAt(const PlanRunResult& run, std::int32_t turn) {
    const PlanRow* row = run.RowAt(turn);
    return row ? row->Ind : 0;
}

double CapAt(const PlanRunResult& run, std::int32_t turn) {
    const PlanRow* row = run.RowAt(turn);
    return row ? row->Cap : 0;
}

// What a line gains on one plan: the turns of completion, then the IND and the CAP at `at`.
struct Gain {
    std::int32_t Turns = 0;
    double Ind = 0;
    double Cap = 0;
    auto Key() const { return std::make_tuple(Turns, Ind, Cap); }
};

Gain GainOf(const PlanRunResult& before, const PlanRunResult& after, std::int32_t at) {
    // Turns are before minus after, the amounts after minus before, so a positive part is an
    // improvement: completion moved from turn 45 to turn 40 gives 5.
    return Gain{CountedLastTurn(before) - CountedLastTurn(after),
                IndAt(after, at) - IndAt(before, at), CapAt(after, at) - CapAt(before, at)};
}

// The fault is tested first, so a faulted run gives its own note and not "never completes".
std::string EndNote(const PlanRunResult& run, const char* which) {
    if (run.Failed) return std::string("the run ") + which + " faults: " + run.Note;
    if (!run.Complete) return std::string("never completes ") + which;
    return "";
}

void AddNote(std::string& note, const std::string& more) {
    if (more.empty()) return;
    note += (note.empty() ? "" : "; ") + more;
}

}  // namespace

std::int32_t CountedLastTurn(const PlanRunResult& run) {
    // An incomplete run counts as ending one turn beyond StartTurn + TurnsTried, so a line that
    // makes such a plan complete shows a gain in turns, while two incomplete runs of one plan give
    // 0.
    return run.Complete ? run.LastTurn() : run.StartTurn + TurnsTried + 1;
}

std::vector<ShipRow> RankShipment(const std::vector<CargoPlan>& plans, const Shipment& shipment,
                                  std::int32_t at) {
    const PlanTarget target = NewLine(shipment.Capital, shipment.Turn);
    std::vector<ShipRow> acting, idle;
    for (const CargoPlan& plan : plans) {
        ShipRow row;
        row.Planet = plan.Planet;
        row.Name = plan.Name;
        if (!plan.Inputs) {
            row.Failed = true;
            row.Note = plan.Failure ? plan.Failure->what() : "the plan cannot be read";
            idle.push_back(std::move(row));
            continue;
        }
        const PlanRunResult before = RunPlan(*plan.Inputs);
        row.LastBefore = CountedLastTurn(before);
        if (before.Failed) {
            row.Failed = true;
            row.LastAfter = row.LastBefore;
            row.Note = before.Note;
            idle.push_back(std::move(row));
            continue;
        }
        // Tested before the second run, which a line without effect does not need; the last turn
        // is then the same on both sides.
        if (const std::optional<std::string> never = NeverActs(*plan.Inputs, target)) {
            row.LastAfter = row.LastBefore;
            row.Note = "the line cannot act: " + *never;
            idle.push_back(std::move(row));
            continue;
        }
        const PlanRunResult after = RunPlan(WithValue(*plan.Inputs, target, shipment.Amount));
        row.LastAfter = CountedLastTurn(after);
        const Gain gain = GainOf(before, after, at);
        row.TurnsGained = gain.Turns;
        row.IndGain = gain.Ind;
        row.CapGain = gain.Cap;
        // A faulted `before` has already gone to `idle`, so this can only say that the plan never
        // completes. When neither run does, the note is "never completes without the line; never
        // completes with the line".
        AddNote(row.Note, EndNote(before, "without the line"));
        AddNote(row.Note, EndNote(after, "with the line"));
        acting.push_back(std::move(row));
    }
    std::stable_sort(acting.begin(), acting.end(), [](const ShipRow& a, const ShipRow& b) {
        // Negated gains put the largest first in an ascending comparison while planet numbers
        // still ascend: 5, 2 and 5 turns sort as -5, -5, -2.
        return std::make_tuple(-a.TurnsGained, -a.IndGain, -a.CapGain, a.Planet) <
               std::make_tuple(-b.TurnsGained, -b.IndGain, -b.CapGain, b.Planet);
    });
    std::int32_t rank = 0;
    for (ShipRow& row : acting) row.Rank = ++rank;
    // Appended after the ranks are given, so these rows keep an empty Rank, by which ShipTable
    // leaves their gains blank.
    acting.insert(acting.end(), idle.begin(), idle.end());
    return acting;
}

namespace {

// One plan as the budget has it so far: its inputs with the lines placed and its run.
struct BudgetState {
    const CargoPlan* Plan = nullptr;
    std::vector<std::pair<std::int32_t, std::int64_t>> Placed;  // turn, hundredths
    // The run with the lines of Placed in it, against which the next chunk's gain is measured; the
    // two must change together.
    PlanRunResult Run;
};

PlanInputs WithPlaced(const PlanInputs& inputs, bool capital,
                      const std::vector<std::pair<std::int32_t, std::int64_t>>& placed) {
    // A copy, so the plan's own inputs stay as read and each trial starts from them plus the whole
    // placed list.
    PlanInputs with = inputs;
    for (const auto& [turn, hundredths] : placed) {
        with.Script.push_back(
            NewLineText(NewLine(capital, turn), static_cast<double>(hundredths) / 100));
    }
    return with;
}

}  // namespace

namespace {

// The cast drops the fraction, so adding 0.5 rounds an amount of at least 0 to the nearest
// hundredth: 12.34 gives 1234. In whole numbers the chunks add up to the total exactly.
std::int64_t Hundredths(double amount) { return static_cast<std::int64_t>(amount * 100 + 0.5); }

std::int64_t ChunkOf(const BudgetRequest& request, std::int64_t total) {
    const std::int64_t chunk = request.Chunk ? Hundredths(*request.Chunk) : (total + 5) / 10;
    // At least one hundredth: a total of 4 gives (4 + 5) / 10 = 0, and a chunk of 0 would divide
    // by zero in BudgetProblem and never use up the total in SplitBudget.
    return chunk < 1 ? 1 : chunk;
}

}  // namespace

std::optional<std::string> BudgetProblem(const BudgetRequest& request) {
    const std::int64_t total = Hundredths(request.Amount);
    const std::int64_t chunk = ChunkOf(request, total);
    // Rounds up, since a short last chunk costs a round of runs too: 1000 in chunks of 300 makes
    // 4, the last of 100.
    if ((total + chunk - 1) / chunk > BudgetChunkLimit) {
        return "the chunk makes more than " + std::to_string(BudgetChunkLimit) + " chunks a turn";
    }
    return std::nullopt;
}

BudgetSplit SplitBudget(const std::vector<CargoPlan>& plans, const BudgetRequest& request) {
    BudgetSplit split;
    std::vector<BudgetState> states;
    for (const CargoPlan& plan : plans) {
        BudgetPlan shown;
        shown.Planet = plan.Planet;
        shown.Name = plan.Name;
        split.Plans.push_back(shown);
        BudgetState state;
        state.Plan = &plan;
        if (plan.Inputs) state.Run = RunPlan(*plan.Inputs);
        states.push_back(std::move(state));
    }
    const std::int64_t total = Hundredths(request.Amount);
    const std::int64_t chunk = ChunkOf(request, total);
    PlanRunResult trial;
    for (std::int64_t t = request.FirstTurn; t <= request.LastTurn; ++t) {
        const auto turn = static_cast<std::int32_t>(t);
        const PlanTarget target = NewLine(request.Capital, turn);
        for (std::int64_t left = total; left > 0;) {
            const std::int64_t amount = std::min(chunk, left);
            left -= amount;
            std::optional<std::size_t> best;
            Gain bestGain;
            PlanRunResult bestRun;
            for (std::size_t i = 0; i < states.size(); ++i) {
                BudgetState& state = states[i];
                if (!state.Plan->Inputs || state.Run.Failed) continue;
                if (NeverActs(*state.Plan->Inputs, target)) continue;
                // The trial merges the chunk into a copy, so a plan that is not chosen keeps its
                // list unchanged.
                std::vector<std::pair<std::int32_t, std::int64_t>> placed = state.Placed;
                auto same = std::find_if(placed.begin(), placed.end(),
                                         [&](const auto& p) { return p.first == turn; });
                if (same != placed.end()) {
                    same->second += amount;
                } else {
                    placed.emplace_back(turn, amount);
                }
                RunPlan(WithPlaced(*state.Plan->Inputs, request.Capital, placed), trial);
                const Gain gain = GainOf(state.Run, trial, turn + 10);
                const auto key = std::make_tuple(gain.Turns, gain.Ind, gain.Cap);
                // Only a gain above zero in the same left-to-right order counts: no turns and less
                // IND is refused even when CAP rises.
                if (key <= std::make_tuple(0, 0.0, 0.0)) continue;
                // Strictly greater, so on a tie the plan earlier in `plans` keeps the chunk.
                if (!best || key > bestGain.Key()) {
                    best = i;
                    bestGain = gain;
                    bestRun = trial;
                }
            }
            if (!best) {
                // `left` was reduced before the search, so the loop goes on to the next chunk, and
                // each refused chunk gets its own line.
                split.Unplaced.push_back(NewLineText(target, static_cast<double>(amount) / 100));
                continue;
            }
            BudgetState& chosen = states[*best];
            auto same = std::find_if(chosen.Placed.begin(), chosen.Placed.end(),
                                     [&](const auto& p) { return p.first == turn; });
            if (same != chosen.Placed.end()) {
                same->second += amount;
            } else {
                chosen.Placed.emplace_back(turn, amount);
            }
            // The winning trial becomes the plan's new baseline, so the next chunk is credited
            // only with what it adds itself.
            chosen.Run = std::move(bestRun);
        }
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        BudgetState& state = states[i];
        BudgetPlan& shown = split.Plans[i];
        if (!state.Plan->Inputs) {
            shown.Failed = true;
            shown.Note = state.Plan->Failure ? state.Plan->Failure->what() : "";
            continue;
        }
        // Run again from the inputs as read, because state.Run by now includes the placed lines.
        const PlanRunResult before = RunPlan(*state.Plan->Inputs);
        shown.LastBefore = CountedLastTurn(before);
        shown.LastAfter = CountedLastTurn(state.Run);
        if (before.Failed) {
            shown.Failed = true;
            shown.Note = before.Note;
        }
        for (const auto& [turn, hundredths] : state.Placed) {
            shown.Lines.push_back(
                NewLineText(NewLine(request.Capital, turn), static_cast<double>(hundredths) / 100));
        }
    }
    return split;
}

}  // namespace kvorn
