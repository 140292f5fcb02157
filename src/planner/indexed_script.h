#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "simulation/model_run.h"

// A command script that does not change during a run, read once and indexed by turn: the
// planner runs one script hundreds of times, and reading every line twice a turn would cost
// it most of its time. Each line is read by the script's own queries (DiagnoseScriptLine,
// DeliveriesOfEachTurn, which sums a turn's deliveries as the run does), so every answer is
// the one the live script gives. Faulty lines are not marked: they never
// deliver or switch anything, before their mark or after it.
namespace kvorn {

class IndexedScript final : public ScriptQueries {
  public:
    // Only the turns a run from `startTurn` can reach are kept.
    IndexedScript(const std::vector<std::string>& lines, std::int32_t startTurn);

    EnabledActivities Activities(std::int32_t turn) override;
    Deliveries DeliveriesFor(std::int32_t turn) override;

  private:
    bool Slot(std::int32_t turn, std::size_t& slot) const;

    std::int32_t start_;
    std::vector<EnabledActivities> activities_;
    std::vector<Deliveries> deliveries_;
};

}  // namespace kvorn
