/*
 * Reads the whole script once in the constructor into two arrays indexed by a turn's distance from
 * the start turn, so that a query is a single lookup. Slot is the bounds check shared by filling
 * and reading: a turn outside the window is dropped on the way in and answered with defaults on
 * the way out.
 */
#include "planner/indexed_script.h"

#include "simulation/command_script.h"

namespace kvorn {

namespace {

// The initial row, the turn limit's 301 turns and one more: every turn a run asks about.
constexpr std::size_t TurnSlots = TurnLimit + 2;

}  // namespace

IndexedScript::IndexedScript(const std::vector<std::string>& lines, std::int32_t startTurn)
    : start_(startTurn), activities_(TurnSlots), deliveries_(TurnSlots) {
    for (const std::string& line : lines) {
        const ScriptLineDiagnosis reading = DiagnoseScriptLine(line);
        std::size_t slot = 0;
        // Switches only ever clear a flag, so repeating one for the same turn changes nothing.
        if (reading.Kind == ScriptLineKind::Switch && Slot(reading.Turn, slot)) {
            (reading.Activity == ActivityCapProduction ? activities_[slot].CapProduction
                                                       : activities_[slot].Terraforming) = false;
        }
    }
    const auto reachable = [this](std::int32_t turn) {
        std::size_t slot = 0;
        return Slot(turn, slot);
    };
    for (const TurnDeliveries& turn : DeliveriesOfEachTurn(lines, reachable)) {
        std::size_t slot = 0;
        Slot(turn.Turn, slot);
        deliveries_[slot] = turn.Delivered;
    }
}

bool IndexedScript::Slot(std::int32_t turn, std::size_t& slot) const {
    // Turns wrap at the ends of their range as the model's do.
    slot = static_cast<std::uint32_t>(turn) - static_cast<std::uint32_t>(start_);
    // With start 10, turn 9 wraps to 4294967295, so this one test rejects turns before the start
    // too.
    return slot < TurnSlots;
}

EnabledActivities IndexedScript::Activities(std::int32_t turn) {
    std::size_t slot = 0;
    return Slot(turn, slot) ? activities_[slot] : EnabledActivities{};
}

Deliveries IndexedScript::DeliveriesFor(std::int32_t turn) {
    std::size_t slot = 0;
    return Slot(turn, slot) ? deliveries_[slot] : Deliveries{};
}

}  // namespace kvorn
