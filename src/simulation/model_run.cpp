#include "simulation/model_run.h"

#include "simulation/command_script.h"
#include "simulation/extended_arithmetic.h"

namespace kvorn {

double PercentOfSize(double part, double size) { return fpu::Store(fpu::Divide(part, size) * 100); }

void RunModel(PlanetState state, LineList& script, double ceiling, RunRows& rows) {
    rows.InitialRow(state);
    const DeliveryQuery deliveries = [&script](std::int32_t turn) {
        return CollectDeliveries(script, turn);
    };
    for (;;) {
        const std::int32_t played = state.Turn;
        const EnabledActivities enabled = ActivitiesEnabled(script, played);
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
