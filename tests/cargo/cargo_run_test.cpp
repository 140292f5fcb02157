#include "cargo/cargo_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "planner/plan_run.h"

namespace kvorn {
namespace {

PlanInputs Inputs(double size, double res, double pop, double ind, double cap, bool tf,
                  std::vector<std::string> script) {
    PlanInputs in;
    in.Size = size;
    in.Res = res;
    in.Pop = pop;
    in.Ind = ind;
    in.Cap = cap;
    in.StartTurn = 10;
    in.Terraforming = tf;
    in.Script = std::move(script);
    return in;
}

struct RunCase {
    const char* name;
    PlanInputs inputs;
    std::int32_t lastTurn;
};

class RunOnPastEnd : public ::testing::TestWithParam<RunCase> {};

// Up to the plan's own last row the run is the plan's, value for value; after it the run
// goes on one turn a row up to the turn asked, or stops at its fault.
TEST_P(RunOnPastEnd, IsThePlansOwnRunThenGoesOn) {
    const RunCase& c = GetParam();
    const PlanRunResult plan = RunPlan(c.inputs);
    const CargoRun run = RunPastEnd(c.inputs, c.lastTurn);
    EXPECT_EQ(run.Failed, plan.Failed);
    EXPECT_EQ(run.Fault, plan.Failed ? plan.Note : "");
    EXPECT_EQ(run.EndTurn, plan.LastTurn());
    ASSERT_GE(run.Turns.size() + 1, plan.Rows.size());
    for (std::size_t i = 1; i < plan.Rows.size(); ++i) {
        const CargoTurn& turn = run.Turns[i - 1];
        EXPECT_EQ(turn.Turn, plan.Rows[i].Turn);
        EXPECT_EQ(turn.ColAfter, plan.Rows[i].Col) << turn.Turn;
        EXPECT_EQ(turn.CapAfter, plan.Rows[i].Cap) << turn.Turn;
        EXPECT_FALSE(turn.PastEnd) << turn.Turn;
    }
    if (plan.Failed) {
        // A fault in the first row leaves no row at all.
        EXPECT_EQ(run.Turns.size(), plan.Rows.empty() ? 0 : plan.Rows.size() - 1);
        EXPECT_EQ(run.FaultTurn, plan.Rows.empty() ? c.inputs.StartTurn : plan.LastTurn() + 1);
        return;
    }
    ASSERT_FALSE(run.Turns.empty());
    EXPECT_EQ(run.Turns.back().Turn, std::max(c.lastTurn, plan.LastTurn()));
    for (std::size_t i = plan.Rows.size() - 1; i < run.Turns.size(); ++i) {
        EXPECT_TRUE(run.Turns[i].PastEnd) << run.Turns[i].Turn;
        EXPECT_EQ(run.Turns[i].Turn, run.Turns[i - 1].Turn + 1);
    }
}

const RunCase runCases[] = {
    // Complete on turn 11, then it stores capital; its load on turn 20 is played past the end.
    {"CompleteGoesOnStoringCapital", Inputs(1000, 10, 1000, 990, 0, false, {"ON 20 CAP = -50"}),
     25},
    // Asked for less than its own run: the whole run all the same.
    {"AskedForLessKeepsTheWholeRun", Inputs(800, 5, 400, 100, 0, false, {}), 12},
    // Terraforming spends the resources to 0; the next turn that builds industry faults.
    {"FaultStopsAtTheFault", Inputs(100, 0.05, 100, 0, 0, true, {}), 400},
    {"SizeZeroFaultsBeforeTheFirstTurn", Inputs(0, 10, 100, 0, 0, false, {}), 20},
    // Never completing: past the turn limit the run goes on to the turn asked.
    {"PastTheTurnLimit", Inputs(1000, 0.0001, 1000, 0, 0, false, {}), 330},
};
INSTANTIATE_TEST_SUITE_P(Cases, RunOnPastEnd, ::testing::ValuesIn(runCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunOnPastEnd, TheScriptStillActsPastTheEnd) {
    const PlanInputs in = Inputs(1000, 10, 1000, 990, 0, false, {"ON 20 CAP = -50"});
    const CargoRun run = RunPastEnd(in, 25);
    const CargoTurn* t20 = run.TurnAt(20);
    ASSERT_NE(t20, nullptr);
    EXPECT_TRUE(t20->PastEnd);
    EXPECT_EQ(t20->Delivered.CapDelivery, -50);
    EXPECT_EQ(t20->CapAfter, t20->CapHeld - 50);
    EXPECT_EQ(run.TurnAt(10), nullptr);
    EXPECT_EQ(run.TurnAt(26), nullptr);
}

}  // namespace
}  // namespace kvorn
