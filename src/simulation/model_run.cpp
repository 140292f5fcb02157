#include "simulation/model_run.h"

#include "simulation/command_script.h"
#include "simulation/extended_arithmetic.h"

namespace kvorn {

double PercentOfSize(double part, double size) { return fpu::Store(fpu::Divide(part, size) * 100); }

namespace {

class LiveScript final : public ScriptQueries {
  public:
    explicit LiveScript(LineList& lines) : lines_(lines) {}
    EnabledActivities Activities(std::int32_t turn) override {
        return ActivitiesEnabled(lines_, turn);
    }
    Deliveries DeliveriesFor(std::int32_t turn) override {
        return CollectDeliveries(lines_, turn);
    }

  private:
    LineList& lines_;
};

}  // namespace

void RunModel(PlanetState start, LineList& script, double ceiling, RunRows& rows) {
    LiveScript live(script);
    RunModel(start, live, ceiling, rows);
}

void RunModel(PlanetState state, ScriptQueries& script, double ceiling, RunRows& rows) {
    rows.InitialRow(state);
    const DeliveryQuery deliveries = [&script](std::int32_t turn) {
        return script.DeliveriesFor(turn);
    };
    for (;;) {
        const std::int32_t played = state.Turn;
        const EnabledActivities enabled = script.Activities(played);
        rows.BeforeTurn();
        const TurnResult turn =
            AdvanceTurn(state, enabled.CapProduction, enabled.Terraforming, deliveries, ceiling);
        // "TF=not" only while the run still terraforms after the turn.
        rows.TurnRow(state, turn, state.TerraformingActive && !enabled.Terraforming,
                     !enabled.CapProduction);
        if (!turn.RunGoesOn) return;
    }
}

}  // namespace kvorn
