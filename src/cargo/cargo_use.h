#pragma once
#include "cargo/cargo_plans.h"
#include "cargo/cargo_views.h"
#include "form/memory_form.h"

// "Use it": a shipment taken into a plan on disk.
namespace kvorn {

// The line "ON TURN COL|CAP = AMOUNT" the shipment adds to a script.
std::string ShipmentLine(const Shipment& shipment);

// Adds the shipment's line at the end of the plan's script, then calculates the plan and
// saves it with its report into its own directory as kvorn-calc --save does, with the game's
// size ceiling. Throws PlatformError when the plan cannot be read, calculated or saved; the
// plan's files are then as they were.
void UseShipment(const CargoPlan& plan, const Shipment& shipment, MemoryPlatform& platform);

}  // namespace kvorn
