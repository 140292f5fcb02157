#include "simulation/script_warnings.h"

#include <string_view>
#include <unordered_map>

#include "encoding/literal.h"
#include "simulation/planet_model.h"

namespace kvorn {

namespace {

// The turns of a run are counted on from the start turn and wrap around at the end of the
// 32-bit range, as the model counts them; the distance from the start turn tells where a
// turn lies in the run.
std::uint32_t TurnsAfterStart(std::int32_t turn, std::int32_t startTurn) {
    return static_cast<std::uint32_t>(turn) - static_cast<std::uint32_t>(startTurn);
}

std::int32_t TurnAfter(std::int32_t startTurn, std::uint32_t turns) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(startTurn) + turns);
}

// The turns a line can act in, as distances from the start turn. The run stops with the
// turn after which more than TurnLimit turns are done, so it advances to the start turn
// plus 1 up to plus TurnLimit + 1; deliveries are asked for the turn advanced to, the
// switches for the turn being played, one earlier.
struct TurnRange {
    std::uint32_t First;
    std::uint32_t Last;
};
constexpr std::uint32_t LongestRun = static_cast<std::uint32_t>(TurnLimit) + 1;
constexpr TurnRange DeliveryTurns{1, LongestRun};
constexpr TurnRange SwitchTurns{0, LongestRun - 1};

TurnRange ActingTurns(const ScriptLineDiagnosis& line) {
    return line.Kind == ScriptLineKind::Delivery ? DeliveryTurns : SwitchTurns;
}

ScriptWarningKind TurnWarning(const ScriptLineDiagnosis& line, std::int32_t startTurn) {
    const TurnRange range = ActingTurns(line);
    const std::uint32_t after = TurnsAfterStart(line.Turn, startTurn);
    if (after >= range.First && after <= range.Last) return ScriptWarningKind::None;
    return line.Turn <= startTurn ? ScriptWarningKind::BeforeFirstTurn
                                  : ScriptWarningKind::AfterLastTurn;
}

std::int64_t SwitchKey(const ScriptLineDiagnosis& line) {
    return static_cast<std::int64_t>(line.Turn) * 4 + line.Activity;
}

}  // namespace

std::vector<ScriptLineWarning> WarnScriptLines(const std::vector<ScriptLineDiagnosis>& lines,
                                               std::int32_t startTurn) {
    std::vector<ScriptLineWarning> warnings(lines.size());
    // The first line of each switch (turn and activity) that acts.
    std::unordered_map<std::int64_t, std::size_t> firstSwitch;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ScriptLineDiagnosis& line = lines[i];
        if (line.Kind != ScriptLineKind::Delivery && line.Kind != ScriptLineKind::Switch) continue;
        warnings[i].Kind = TurnWarning(line, startTurn);
        if (line.Kind != ScriptLineKind::Switch || warnings[i].Kind != ScriptWarningKind::None) {
            continue;
        }
        const auto [first, isNew] = firstSwitch.try_emplace(SwitchKey(line), i);
        if (!isNew) warnings[i] = {ScriptWarningKind::RepeatedSwitch, first->second};
    }
    return warnings;
}

std::string ScriptWarningText(const ScriptLineDiagnosis& line, const ScriptLineWarning& warning,
                              std::int32_t startTurn) {
    if (warning.Kind == ScriptWarningKind::None) return {};
    const bool delivery = line.Kind == ScriptLineKind::Delivery;
    std::string text = delivery ? Cp1251("Поставка не выполнится: ")
                                : Cp1251("Выключение не подействует: ");
    if (warning.Kind == ScriptWarningKind::RepeatedSwitch) {
        return text + Cp1251("оно уже задано в строке ") + std::to_string(warning.EarlierLine + 1);
    }
    const TurnRange range = ActingTurns(line);
    text += delivery ? Cp1251("поставки возможны на ходы с ") : Cp1251("выключать можно ходы с ");
    return text + std::to_string(TurnAfter(startTurn, range.First)) + Cp1251(" по ") +
           std::to_string(TurnAfter(startTurn, range.Last));
}

}  // namespace kvorn
