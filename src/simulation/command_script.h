#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The deliveries of one turn.
struct TurnDeliveries {
    std::int32_t Turn = 0;
    Deliveries Delivered;
};

// Every turn with a valid delivery line (and, when `wanted` is given, for which it holds),
// ascending, with its totals as the delivery pass of a run makes them: the amounts added in
// the order of the lines, in the model's arithmetic (a total beyond the range of reals
// throws PlatformError as the run does). Faulty lines deliver nothing and are not marked.
// The planner's runs and the growth chart take their deliveries from here.
std::vector<TurnDeliveries> DeliveriesOfEachTurn(
    const std::vector<std::string>& lines,
    const std::function<bool(std::int32_t turn)>& wanted = {});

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

// A line that the delivery pass marked: its index (from 0) and the message after " -> ".
struct ScriptMark {
    std::size_t Index = 0;
    std::string_view Message;
};

// The script as a whole run reads it: CollectDeliveries and ActivitiesEnabled with the same
// results, but from lines indexed by turn, so that a run reads each line once and then only
// the lines of the turns it plays, not the whole script three times a turn. The lines are
// read again whenever the script has changed (the player may edit it between two turns).
class ScriptReading {
  public:
    // `marks`, when given, receives every line marked, in the order of marking.
    explicit ScriptReading(LineList& script, std::vector<ScriptMark>* marks = nullptr);

    Deliveries CollectDeliveries(std::int32_t turn);
    EnabledActivities ActivitiesEnabled(std::int32_t turn);

  private:
    void ReadIfChanged();
    void Read();

    LineList& script_;
    std::vector<ScriptMark>* marks_;
    std::uint64_t revision_ = 0;
    bool read_ = false;
    // The valid deliveries: deliveryLines_[deliveryStarts_[k] .. deliveryStarts_[k + 1]) are
    // the lines, in script order, of the turn deliveryTurns_[k] (ascending).
    std::vector<std::int32_t> deliveryTurns_;
    std::vector<std::uint32_t> deliveryStarts_;
    std::vector<std::uint32_t> deliveryLines_;
    // The turns with a switch that takes effect, ascending, and what they switch off
    // (bit 1 CAP production, bit 2 terraforming).
    std::vector<std::pair<std::int32_t, unsigned char>> switches_;
    // The faulty lines not marked yet.
    std::vector<std::uint32_t> faulty_;
};

}  // namespace kvorn
