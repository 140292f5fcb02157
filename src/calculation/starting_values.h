#pragma once
#include "form/session_fwd.h"

// The six starting values of the window's fields as numbers: Calculate, the planner and
// kvorn-calc's planner all read them here, by the user's number format.
namespace kvorn {

struct StartingValues {
    double Size = 0;
    double Res = 0;
    double Pop = 0;
    double Col = 0;
    double Ind = 0;
    double Cap = 0;
};

// Converts EditSize, EditRes, EditPop, EditCOL, EditIND and EditCAP in this order
// (LocaleStrToFloat). Throws PlatformError for the first that does not convert; nothing is
// changed.
StartingValues ConvertStartingValues(Session& session);

}  // namespace kvorn
