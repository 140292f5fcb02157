/*
 * Runs the model once over a set of inputs and leaves the numbers of its rows in the caller's
 * result. RunPlan resets that result, then hands RunModel the indexed script and a KeptRows, which
 * appends a row per callback and fills in the ending on the closing turn. A PlatformError from
 * either step becomes a failed result.
 */
#include "planner/plan_run.h"

#include "encoding/platform_error.h"
#include "planner/indexed_script.h"
#include "simulation/model_run.h"

namespace kvorn {

namespace {

PlanRow RowOf(const PlanetState& state) {
    // The table divides by the size in every row; so does a planner's row, to fault alike.
    PercentOfSize(state.Pop, state.Size);
    PercentOfSize(state.Ind, state.Size);
    return PlanRow{state.Turn, state.Size, state.Res, state.Pop, state.Col, state.Ind, state.Cap};
}

class KeptRows final : public RunRows {
  public:
    explicit KeptRows(PlanRunResult& result) : result_(result) {}
    void InitialRow(const PlanetState& state) override { result_.Rows.push_back(RowOf(state)); }
    void TurnRow(const PlanetState& state, const TurnResult& turn, bool, bool) override {
        result_.Rows.push_back(RowOf(state));
        if (!turn.RunGoesOn) {
            result_.Note = turn.TurnNote;
            // Completion is recognised by the note's text alone, so EndNote must match the model's
            // wording exactly.
            result_.Complete = turn.TurnNote == EndNote;
        }
    }

  private:
    // The end rule's note; the turn limit notes "OutOfRange. Turns>300" instead.
    static constexpr const char* EndNote = "The End.  CAP=POP";
    PlanRunResult& result_;
};

}  // namespace

// Relies on rows in ascending turn order. With rows for turns 5, 6 and 7, asking for 9 gives row
// 7, and asking for 3 gives row 5, because the search starts from the first row.
const PlanRow* PlanRunResult::RowAt(std::int32_t turn) const {
    if (Rows.empty()) return nullptr;
    const PlanRow* found = &Rows.front();
    for (const PlanRow& row : Rows) {
        if (row.Turn > turn) break;
        found = &row;
    }
    return found;
}

void RunPlan(const PlanInputs& inputs, PlanRunResult& result) {
    // KeptRows only appends, so rows left from an earlier run would mix with the new ones.
    result.Rows.clear();
    result.Complete = false;
    result.Failed = false;
    result.Note.clear();
    result.StartTurn = inputs.StartTurn;
    const PlanetState start =
        StartPlanet(inputs.Size, inputs.Res, inputs.Pop, inputs.Col, inputs.Ind, inputs.Cap,
                    inputs.StartTurn, inputs.Terraforming);
    KeptRows rows(result);
    try {
        IndexedScript script(inputs.Script, inputs.StartTurn);
        RunModel(start, script, inputs.Ceiling, rows);
    } catch (const PlatformError& e) {
        result.Complete = false;
        result.Failed = true;
        result.Note = e.what();
    }
}

PlanRunResult RunPlan(const PlanInputs& inputs) {
    PlanRunResult result;
    RunPlan(inputs, result);
    return result;
}

}  // namespace kvorn
