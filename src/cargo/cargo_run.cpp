#include "cargo/cargo_run.h"

#include <algorithm>

#include "encoding/platform_error.h"
#include "simulation/command_script.h"
#include "simulation/model_run.h"
#include "text/line_list.h"

namespace kvorn {

const CargoTurn* CargoRun::TurnAt(std::int32_t turn) const {
    if (Turns.empty() || turn <= StartTurn) return nullptr;
    const std::int64_t index = static_cast<std::int64_t>(turn) - StartTurn - 1;
    if (index >= static_cast<std::int64_t>(Turns.size())) return nullptr;
    return &Turns[static_cast<std::size_t>(index)];
}

CargoRun RunPastEnd(const PlanInputs& inputs, std::int32_t lastTurn) {
    CargoRun run;
    run.StartTurn = inputs.StartTurn;
    run.StartCol = inputs.Col;
    run.StartCap = inputs.Cap;
    run.EndTurn = inputs.StartTurn;
    PlanetState state = StartPlanet(inputs.Size, inputs.Res, inputs.Pop, inputs.Col, inputs.Ind,
                                    inputs.Cap, inputs.StartTurn, inputs.Terraforming);
    // The script read as a run reads it, on a copy: the faulty lines marked there deliver
    // nothing, and the plan's own lines stay as they are.
    MemoryLineList lines(inputs.Script);
    ScriptReading script(lines);
    Deliveries delivered;
    const DeliveryQuery deliveries = [&script, &delivered](std::int32_t turn) {
        delivered = script.CollectDeliveries(turn);
        return delivered;
    };
    bool ended = false;
    try {
        // The table divides by the size in every row; the run faults alike.
        PercentOfSize(state.Pop, state.Size);
        PercentOfSize(state.Ind, state.Size);
        // Past the turn limit the model notes the limit and would stop; the run on goes on
        // up to `lastTurn`.
        const std::int64_t limit = std::min<std::int64_t>(
            {static_cast<std::int64_t>(inputs.StartTurn) + CargoTurnLimit, lastTurn, INT32_MAX});
        while (!ended || state.Turn < limit) {
            const EnabledActivities enabled = script.ActivitiesEnabled(state.Turn);
            delivered = Deliveries{};
            const TurnResult result = AdvanceTurn(state, enabled.CapProduction,
                                                  enabled.Terraforming, deliveries, inputs.Ceiling);
            PercentOfSize(state.Pop, state.Size);
            PercentOfSize(state.Ind, state.Size);
            CargoTurn turn;
            turn.Turn = state.Turn;
            turn.ColHeld = result.ColBeforeDeliveries;
            turn.CapHeld = result.CapBeforeDeliveries;
            turn.Delivered = delivered;
            turn.ColAfter = state.Col;
            turn.CapAfter = state.Cap;
            turn.PastEnd = ended;
            run.Turns.push_back(turn);
            if (!ended) run.EndTurn = state.Turn;
            if (!result.RunGoesOn) ended = true;
        }
    } catch (const PlatformError& e) {
        run.Failed = true;
        run.Fault = e.what();
        run.FaultTurn = state.Turn;
    }
    return run;
}

}  // namespace kvorn
