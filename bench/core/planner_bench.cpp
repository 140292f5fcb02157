// Speed of the planner on a variant whose runs go to or near the turn limit: a planet so short
// of resources (Res 0.0001) that industry hardly grows, under a 20-line script of deliveries,
// switches and comments spread over the run. The questions:
// - goal seek: the capital of a delivery on turn 299 that completes the planet by turn 299
//   (every candidate runs 299 to 301 turns); target at most 30 ms;
// - a goal seek that no value meets (complete by turn 10): the bracket, then the grid over
//   the range and the least amount of the best result, every run to the turn limit; target
//   at most 60 ms;
// - what-if of 1,000 values of that delivery; target at most 0.5 s;
// - the best turn of a CAP switch, all 301 turns; target at most 0.2 s;
// - one run of the planner, and the table's turn loop on the live script for comparison.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "planner/plan_search.h"
#include "simulation/model_run.h"

namespace {

using namespace kvorn;

PlanInputs Variant() {
    PlanInputs inputs;
    inputs.Size = 1000;
    inputs.Res = 0.0001;
    inputs.Pop = 1000;
    for (int i = 0; i < 19; ++i) {
        const std::string turn = std::to_string(i * 7 % 280 + 1);
        switch (i % 4) {
            case 0:
                inputs.Script.push_back("ON " + turn + " COL = 0.5");
                break;
            case 1:
                inputs.Script.push_back("ON " + turn + " CAP = 0.0125");
                break;
            case 2:
                inputs.Script.push_back("ON " + turn + " CAP = NOT");
                break;
            default:
                inputs.Script.push_back("* line " + std::to_string(i) + ": a comment");
        }
    }
    inputs.Script.push_back("ON 299 CAP = 1");  // line 20, the one searched
    return inputs;
}

PlanTarget LastLine() {
    PlanTarget target;
    target.What = PlanTarget::Kind::LineAmount;
    target.Line = 19;
    return target;
}

void BM_PlanRun(benchmark::State& state) {
    const PlanInputs inputs = Variant();
    PlanRunResult run;
    for (auto _ : state) {
        RunPlan(inputs, run);
        benchmark::DoNotOptimize(run.Rows.data());
    }
    if (run.Rows.size() != 302) state.SkipWithError("the run did not reach the turn limit");
}
BENCHMARK(BM_PlanRun)->Unit(benchmark::kMicrosecond);

// The same turn loop on the live script, read twice a turn, as the table runs it.
void BM_TableLoop(benchmark::State& state) {
    struct Count final : RunRows {
        void InitialRow(const PlanetState&) override { rows = 1; }
        void TurnRow(const PlanetState&, const TurnResult&, bool, bool) override { ++rows; }
        std::size_t rows = 0;
    } rows;
    const PlanInputs inputs = Variant();
    for (auto _ : state) {
        MemoryLineList script(inputs.Script);
        RunModel(StartPlanet(inputs.Size, inputs.Res, inputs.Pop, inputs.Col, inputs.Ind,
                             inputs.Cap, inputs.StartTurn, inputs.Terraforming),
                 script, inputs.Ceiling, rows);
    }
    if (rows.rows != 302) state.SkipWithError("the run did not reach the turn limit");
}
BENCHMARK(BM_TableLoop)->Unit(benchmark::kMicrosecond);

void BM_GoalSeek(benchmark::State& state) {
    const PlanInputs inputs = Variant();
    PlanGoal goal;
    goal.What = PlanGoal::Kind::CompleteBy;
    goal.Turn = 299;
    SeekResult result;
    for (auto _ : state) {
        result = Seek(inputs, LastLine(), goal);
        benchmark::DoNotOptimize(result.Value);
    }
    if (!result.Found || result.Run.LastTurn() != 299) state.SkipWithError("no answer found");
    state.counters["runs"] = static_cast<double>(result.Runs);
}
BENCHMARK(BM_GoalSeek)->Unit(benchmark::kMillisecond);

void BM_GoalSeekNoValue(benchmark::State& state) {
    const PlanInputs inputs = Variant();
    PlanGoal goal;
    goal.What = PlanGoal::Kind::CompleteBy;
    goal.Turn = 10;
    SeekResult result;
    for (auto _ : state) {
        result = Seek(inputs, LastLine(), goal);
        benchmark::DoNotOptimize(result.Value);
    }
    if (result.Found || result.NotExhaustive.empty()) state.SkipWithError("a value was found");
    state.counters["runs"] = static_cast<double>(result.Runs);
}
BENCHMARK(BM_GoalSeekNoValue)->Unit(benchmark::kMillisecond);

void BM_WhatIf1000(benchmark::State& state) {
    const PlanInputs inputs = Variant();
    const std::vector<double> values = *WhatIfValues(LastLine(), 0, 999, 1);
    for (auto _ : state) {
        const WhatIfResult table = WhatIf(inputs, LastLine(), values, 150);
        benchmark::DoNotOptimize(table.Rows.data());
        if (table.Rows.size() != 1000) state.SkipWithError("not every value was run");
    }
}
BENCHMARK(BM_WhatIf1000)->Unit(benchmark::kMillisecond);

void BM_BestTurn(benchmark::State& state) {
    const PlanInputs inputs = Variant();
    PlanTarget target;
    target.What = PlanTarget::Kind::NewSwitch;
    for (auto _ : state) {
        const TurnTableResult table = BestTurn(inputs, target);
        benchmark::DoNotOptimize(table.Rows.data());
        if (table.Rows.size() != 301) state.SkipWithError("not every turn was run");
    }
}
BENCHMARK(BM_BestTurn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
