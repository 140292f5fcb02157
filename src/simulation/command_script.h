#pragma once
#include <cstdint>

#include "simulation/planet_model.h"
#include "text/line_list.h"

// The command script: the player's plan, one command a line ("ON 10 COL = 8.1",
// "ON 5 CAP = NOT"). Every query reads the current lines afresh.
namespace kvorn {

inline constexpr int ActivityCapProduction = 1;
inline constexpr int ActivityTerraforming = 2;

// Totals the valid deliveries for `turn` and rewrites every faulty line in place as
// ";" + the line + " -> " + the message.
Deliveries CollectDeliveries(LineList& script, std::int32_t turn);

// False when at least one line switches activity `kind` off for `turn`. Never changes
// the script.
bool IsActivityEnabled(const LineList& script, std::int32_t turn, int kind);

}  // namespace kvorn
