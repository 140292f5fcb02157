/*
 * Turns the plans' runs into a turn-by-turn supply for the whole game. RunGameCargo reads all the
 * scripts first to find how far to run, then runs each readable plan to that common turn.
 * GameSupply picks the range of turns, looks each one up in the runs and adds a total row after
 * the planets. Runs and plans are matched by index throughout.
 */
#include <algorithm>

#include "cargo/cargo_views.h"
#include "simulation/command_script.h"

namespace kvorn {

namespace {

// The latest turn a line of the script names, delivery or switch; nothing when none does.
std::optional<std::int32_t> LastNamed(const std::vector<std::string>& script) {
    std::optional<std::int32_t> last;
    for (const std::string& line : script) {
        const ScriptLineDiagnosis d = DiagnoseScriptLine(line);
        if (d.Kind == ScriptLineKind::Delivery || d.Kind == ScriptLineKind::Switch) {
            if (!last || d.Turn > *last) last = d.Turn;
        }
    }
    return last;
}

}  // namespace

GameCargo RunGameCargo(const std::vector<CargoPlan>& plans, std::optional<std::int32_t> lastTurn) {
    GameCargo cargo;
    bool first = true;
    std::optional<std::int32_t> named;
    for (const CargoPlan& plan : plans) {
        if (!plan.Inputs) continue;
        if (first || plan.Inputs->StartTurn < cargo.FirstStartTurn) {
            cargo.FirstStartTurn = plan.Inputs->StartTurn;
        }
        first = false;
        if (const std::optional<std::int32_t> last = LastNamed(plan.Inputs->Script)) {
            named = named ? std::max(*named, *last) : *last;
        }
    }
    // With no line naming a turn the earliest start stands in; with no plan read, all three turns
    // stay 0.
    cargo.LastNamedTurn = named.value_or(cargo.FirstStartTurn);
    const std::int32_t until = lastTurn.value_or(cargo.LastNamedTurn);
    cargo.LastEndTurn = cargo.FirstStartTurn;
    for (const CargoPlan& plan : plans) {
        if (!plan.Inputs) {
            // An empty entry keeps Runs[i] belonging to plans[i], which GameSupply relies on.
            cargo.Runs.emplace_back();
            continue;
        }
        cargo.Runs.push_back(RunPastEnd(*plan.Inputs, until));
        cargo.LastEndTurn = std::max(cargo.LastEndTurn, cargo.Runs.back()->EndTurn);
    }
    return cargo;
}

std::vector<SupplyRow> GameSupply(const std::vector<CargoPlan>& plans,
                                  std::optional<std::int32_t> from,
                                  std::optional<std::int32_t> to) {
    GameCargo cargo = RunGameCargo(plans, to);
    const std::int32_t last = to.value_or(std::max(cargo.LastEndTurn, cargo.LastNamedTurn));
    // The first pass went only as far as the scripts name. If they stop at turn 40 and one plan
    // ends on 60, a plan ending on 35 was run only to 40 and would drop out of the later totals,
    // so all are run again to 60.
    if (!to && last > cargo.LastNamedTurn) cargo = RunGameCargo(plans, last);
    std::int32_t first = from.value_or(cargo.FirstStartTurn + 1);
    // No run holds a turn before the earliest start or after the latest turn run.
    std::int32_t held = cargo.FirstStartTurn;
    for (const std::optional<CargoRun>& run : cargo.Runs) {
        if (run && !run->Turns.empty()) held = std::max(held, run->Turns.back().Turn);
    }
    first = std::max(first, cargo.FirstStartTurn + 1);
    // Runs stop at CargoTurnLimit, so a far `to` is cut to the last turn held instead of looping
    // over empty turns.
    const std::int32_t shown = std::min(last, held);
    std::vector<SupplyRow> rows;
    for (std::int64_t t = first; t <= shown; ++t) {
        const auto turn = static_cast<std::int32_t>(t);
        SupplyRow total;
        total.Turn = turn;
        bool any = false;
        for (std::size_t i = 0; i < plans.size(); ++i) {
            const std::optional<CargoRun>& run = cargo.Runs[i];
            if (!run) continue;
            const CargoTurn* now = run->TurnAt(turn);
            if (!now) continue;
            const CargoTurn* before = run->TurnAt(turn - 1);
            SupplyRow row;
            row.Turn = turn;
            row.Planet = plans[i].Planet;
            row.Name = plans[i].Name;
            row.ColHeld = now->ColHeld;
            row.CapHeld = now->CapHeld;
            // What the planet made is measured from the state after the previous turn's
            // deliveries: 100 after turn 20 and 112.5 held on turn 21 make 12.5. The run's first
            // turn has none before it and uses the start amounts.
            row.ColMade = now->ColHeld - (before ? before->ColAfter : run->StartCol);
            row.CapMade = now->CapHeld - (before ? before->CapAfter : run->StartCap);
            total.ColHeld += row.ColHeld;
            total.ColMade += row.ColMade;
            total.CapHeld += row.CapHeld;
            total.CapMade += row.CapMade;
            rows.push_back(std::move(row));
            any = true;
        }
        // The total keeps Planet 0 and an empty name, and is left out of a turn that no run holds.
        if (any) rows.push_back(total);
    }
    return rows;
}

}  // namespace kvorn
