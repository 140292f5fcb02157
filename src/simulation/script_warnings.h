#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "simulation/command_script.h"

// Script lines that a calculation accepts but that can never act: the player is warned of
// them while typing. Warnings are only shown: they never change the script, and a
// calculation marks faulty lines alone.
namespace kvorn {

enum class ScriptWarningKind {
    None,
    // A delivery for the start turn or earlier (the first turn a run advances to is the start
    // turn plus 1), or a switch for a turn before the start turn.
    BeforeFirstTurn,
    // A turn later than the longest run reaches.
    AfterLastTurn,
    // An earlier line already switches the same activity off for the same turn.
    RepeatedSwitch,
};

struct ScriptLineWarning {
    ScriptWarningKind Kind = ScriptWarningKind::None;
    // RepeatedSwitch: the index of the line that already switches it off.
    std::size_t EarlierLine = 0;

    friend bool operator==(const ScriptLineWarning&, const ScriptLineWarning&) = default;
};

// The warnings of a whole script, one for each line, for a calculation that starts at
// `startTurn`; `lines` are the lines' diagnoses as DiagnoseScriptLine gives them. Only
// deliveries and working switches are warned of; a turn warning goes before a repetition.
std::vector<ScriptLineWarning> WarnScriptLines(const std::vector<ScriptLineDiagnosis>& lines,
                                               std::int32_t startTurn);

// Why the line never acts, in the player's words (CP1251); empty for no warning.
std::string ScriptWarningText(const ScriptLineDiagnosis& line, const ScriptLineWarning& warning,
                              std::int32_t startTurn);

}  // namespace kvorn
