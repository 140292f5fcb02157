#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "planner/plan_inputs.h"
#include "simulation/planet_model.h"

// A plan run on past its end, for the cargo views only: a planet that is complete goes on
// storing capital and a full one goes on packing colonists after the last row of its table,
// and that is the cargo a player ships from it. The run goes on from the last row's state
// through the same turn function with the same script, its stop and its note ignored, up to
// the turn the view needs. The result table and its reports never see this.
namespace kvorn {

// One turn of the run: what the planet held before the turn's deliveries (the cargo a ship
// can load then), what it was delivered, and its COL and CAP after them.
struct CargoTurn {
    std::int32_t Turn = 0;
    double ColHeld = 0;
    double CapHeld = 0;
    Deliveries Delivered;
    double ColAfter = 0;
    double CapAfter = 0;
    // The turn lies after the plan's own last row.
    bool PastEnd = false;
};

struct CargoRun {
    std::int32_t StartTurn = 0;
    double StartCol = 0;
    double StartCap = 0;
    std::vector<CargoTurn> Turns;  // from the start turn + 1, one a turn
    // The turn of the plan's own last row (where its table stops); with a fault, the last
    // turn before it.
    std::int32_t EndTurn = 0;
    // The arithmetic faulted: the run stops at its fault, the turn of the fault is not kept.
    bool Failed = false;
    std::string Fault;
    std::int32_t FaultTurn = 0;

    // The turn `turn`, or null when the run holds none.
    const CargoTurn* TurnAt(std::int32_t turn) const;
};

// How far past its start turn a plan is run on at most: a script line far in the future
// does not make the cargo views run for ever.
inline constexpr std::int32_t CargoTurnLimit = 3000;

// Runs `inputs` from their start turn through the plan's own last row, then on up to
// `lastTurn` when that lies later, but never past the start turn + CargoTurnLimit. Never
// throws for the model's faults.
CargoRun RunPastEnd(const PlanInputs& inputs, std::int32_t lastTurn);

}  // namespace kvorn
