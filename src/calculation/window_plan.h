#pragma once
#include "form/session_fwd.h"
#include "planner/plan_inputs.h"

// The planner and the window's fields: what it calculates on is read from them as the
// Calculate button reads them, and an answer the player takes is written back into them.
// The window's planner and kvorn-calc's planner both go through here.
namespace kvorn {

// The starting values (ConvertStartingValues), the terraforming switch, the start turn, the
// size ceiling and the script as Memo2 holds it. Throws PlatformError for a starting value
// that does not convert.
PlanInputs ReadPlanInputs(Session& session);

// Writes `value` for `target` where the player would type it: a starting value into its field
// with the user's decimal separator, a line's amount or turn into that line of Memo2 (its
// comment and spelling stay), a new line at the end of Memo2. Gives false and changes nothing
// when the target's line is no longer a line of its kind (the script was edited since).
bool WriteAnswer(Session& session, const PlanTarget& target, double value);

}  // namespace kvorn
