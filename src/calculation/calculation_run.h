#pragma once
#include <string>
#include <vector>

#include "form/session_fwd.h"
#include "simulation/command_script.h"

// The calculation run: the starting values of the window, turn by turn under the command
// script, into the result table of Memo1.
namespace kvorn {

// The run up to and including the closing rule. Throws PlatformError on a starting value
// that does not convert (nothing changed) or on an arithmetic fault (what was written
// stays). Returns false without doing anything when a run is already in progress. `marks`,
// when given, receives every script line the run marked, also when it ends with an error.
bool RunCalculation(Session& session, std::vector<ScriptMark>* marks = nullptr);

}  // namespace kvorn
