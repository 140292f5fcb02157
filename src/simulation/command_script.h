#pragma once
#include <cstdint>
#include <string_view>

#include "simulation/planet_model.h"
#include "text/line_list.h"

// The command script: the player's plan, one command a line ("ON 10 COL = 8.1",
// "ON 5 CAP = NOT"). Every query reads the current lines afresh.
namespace kvorn {

inline constexpr int ActivityCapProduction = 1;
inline constexpr int ActivityTerraforming = 2;

// What a calculation makes of one script line.
enum class ScriptLineKind {
    Ignored,              // empty, all blanks, or a comment beginning with "*" or ";"
    Delivery,             // a valid delivery of COL or CAP
    Switch,               // switches CAP production or terraforming off for its turn
    SwitchWithoutEffect,  // its fourth word is NOT, yet it switches nothing off
    Faulty,               // the calculation marks it with Message
};

struct ScriptLineDiagnosis {
    ScriptLineKind Kind = ScriptLineKind::Ignored;
    // For a faulty line, the message the calculation writes after " -> "; else empty.
    std::string_view Message;
    // For a delivery and a switch, the turn the line is for.
    std::int32_t Turn = 0;
    // For a switch, the activity it switches off (ActivityCapProduction or
    // ActivityTerraforming); else 0.
    int Activity = 0;
};

// Classifies one line (CP1251) exactly as CollectDeliveries and IsActivityEnabled read it.
ScriptLineDiagnosis DiagnoseScriptLine(std::string_view line);

// Totals the valid deliveries for `turn` and rewrites every faulty line in place as
// ";" + the line + " -> " + the message.
Deliveries CollectDeliveries(LineList& script, std::int32_t turn);

// False when at least one line switches activity `kind` off for `turn`. Never changes
// the script.
bool IsActivityEnabled(const LineList& script, std::int32_t turn, int kind);

// Both activities of `turn` as IsActivityEnabled gives them, from one reading of the script:
// the calculation asks for both every turn.
struct EnabledActivities {
    bool CapProduction = true;
    bool Terraforming = true;
};
EnabledActivities ActivitiesEnabled(const LineList& script, std::int32_t turn);

}  // namespace kvorn
