/*
 * Plays a planet turn by turn until the model ends the run. Each pass asks the script for the
 * allowed activities, advances the state, then gives the row sink the new state with its note and
 * markers. Deliveries are fetched from inside AdvanceTurn through a callback. The memo overload
 * wraps its lines in an adapter and joins the same loop.
 */
#include "simulation/model_run.h"

#include "simulation/command_script.h"
#include "simulation/extended_arithmetic.h"

namespace kvorn {

// The quotient stays in extended precision through the multiplication, so the share is rounded
// only once, by Store.
double PercentOfSize(double part, double size) { return fpu::Store(fpu::Divide(part, size) * 100); }

namespace {

// The memo's lines read once and indexed by turn, read again whenever they have changed.
class LiveScript final : public ScriptQueries {
  public:
    LiveScript(LineList& lines, std::vector<ScriptMark>* marks) : reading_(lines, marks) {}
    EnabledActivities Activities(std::int32_t turn) override {
        return reading_.ActivitiesEnabled(turn);
    }
    Deliveries DeliveriesFor(std::int32_t turn) override {
        return reading_.CollectDeliveries(turn);
    }

  private:
    ScriptReading reading_;
};

}  // namespace

void RunModel(PlanetState start, LineList& script, double ceiling, RunRows& rows,
              std::vector<ScriptMark>* marks) {
    LiveScript live(script, marks);
    RunModel(start, live, ceiling, rows);
}

void RunModel(PlanetState state, ScriptQueries& script, double ceiling, RunRows& rows) {
    rows.InitialRow(state);
    const DeliveryQuery deliveries = [&script](std::int32_t turn) {
        return script.DeliveriesFor(turn);
    };
    for (;;) {
        const std::int32_t played = state.Turn;
        // From turn 9 the activities are asked for 9 but the deliveries for 10, because
        // AdvanceTurn raises state.Turn before it calls the query.
        const EnabledActivities enabled = script.Activities(played);
        rows.BeforeTurn();
        const TurnResult turn =
            AdvanceTurn(state, enabled.CapProduction, enabled.Terraforming, deliveries, ceiling);
        // "TF=not" only while the run still terraforms after the turn.
        rows.TurnRow(state, turn, state.TerraformingActive && !enabled.Terraforming,
                     !enabled.CapProduction);
        // Tested after TurnRow, so the row that carries the closing note is still given.
        if (!turn.RunGoesOn) return;
    }
}

}  // namespace kvorn
