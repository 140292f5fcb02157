#pragma once
#include "form/session_fwd.h"
#include "planner/plan_inputs.h"

// The six starting values of the window's fields as numbers: Calculate, the planner and
// kvorn-calc's planner all read them here, by the user's number format.
namespace kvorn {

// Converts EditSize, EditRes, EditPop, EditCOL, EditIND and EditCAP in this order
// (LocaleStrToFloat). Throws PlatformError for the first that does not convert; nothing is
// changed.
StartingValues ConvertStartingValues(Session& session);

}  // namespace kvorn
