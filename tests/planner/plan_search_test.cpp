#include "planner/plan_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan_cases.h"
#include "simulation/model_run.h"
#include "text/str.h"

namespace kvorn {
namespace {

struct SeekCase {
    const char* name;
    PlanInputs inputs;
    PlanTarget target;
    PlanGoal goal;
    double answer;
};

void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.name; }

class SeekAmount : public testing::TestWithParam<SeekCase> {};

// The answer is the smallest amount in cents that meets the goal: checked by full runs at the
// answer and one cent below it.
TEST_P(SeekAmount, FindsTheSmallestAmountThatMeetsTheGoal) {
    const SeekCase& c = GetParam();
    const SeekResult result = Seek(c.inputs, c.target, c.goal);
    ASSERT_TRUE(result.Found);
    EXPECT_EQ(FloatToStrDec(result.Value, 2), FloatToStrDec(c.answer, 2));
    EXPECT_TRUE(MeetsAt(c.inputs, c.target, c.goal, result.Value));
    if (result.Value > 0) {
        EXPECT_FALSE(MeetsAt(c.inputs, c.target, c.goal, result.Value - 0.01));
    }
    EXPECT_TRUE(MeetsGoal(result.Run, c.goal));
    EXPECT_EQ(result.NotExhaustive, "");
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, SeekAmount,
    testing::Values(
        // Turn 1: 49.0196 IND built, then the delivered capital fills IND up to Pop 1000 only
        // from 950.99 on (49.0196 + 950.98 = 999.9996 falls short).
        SeekCase{"CapDeliveryCompletesOnTurnOne", FullPlanet({"ON 1 CAP = 0"}), LineAmount(0),
                 CompleteBy(1), 950.99},
        // Starting capital turns into industry on turn 1 the same way.
        SeekCase{"StartingCapCompletesOnTurnOne", FullPlanet(), Start(StartingValue::Cap),
                 CompleteBy(1), 950.99},
        // CAP = x - 950.98039 after turn 1; the table shows 100.00 from 99.995 on, so 1050.98
        // (99.9996) meets "at least 100" as shown and 1050.97 (99.9896, shown 99.99) does not.
        SeekCase{"CapColumnAsTheTableShowsIt", FullPlanet({"* plan", "ON 1 CAP = 5 ; more"}),
                 LineAmount(1), AtLeast(PlanColumn::Cap, 100, 1), 1050.98},
        // The planet completes on turn 11 on its own: nothing needs to be delivered.
        SeekCase{"NothingNeeded", FullPlanet({"ON 3 COL = 7"}), LineAmount(0), CompleteBy(11), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Seek, NewDeliveryLineIsAddedForTheSearch) {
    PlanTarget target;
    target.What = PlanTarget::Kind::NewDelivery;
    target.Turn = 1;
    target.Capital = true;
    const SeekResult result = Seek(FullPlanet({"ON 5 COL = 1"}), target, CompleteBy(1));
    ASSERT_TRUE(result.Found);
    EXPECT_EQ(FloatToStrDec(result.Value, 2), "950.99");
    EXPECT_EQ(NewLineText(target, result.Value), "ON 1 CAP = 950.99");
    EXPECT_EQ(result.Run.LastTurn(), 1);
}

TEST(Seek, NoValueInTheRangeShowsTheBestReached) {
    // Capital production is off on every turn before turn 40 can complete anything, and
    // deliveries on turn 50 come too late for "complete by 40".
    const SeekResult result =
        Seek(FullPlanet({"ON 50 CAP = 0"}), LineAmount(0), CompleteBy(5), 1000);
    EXPECT_FALSE(result.Found);
    // The best reached: the most capital helps most, and the planet completes on turn 11.
    EXPECT_EQ(result.Run.LastTurn(), 11);
    EXPECT_TRUE(result.Run.Complete);
}

TEST(Seek, ACandidateThatDividesByZeroIsItsResultNotTheEndOfTheSearch) {
    // A starting Size of 0 divides by zero in the initial row; every Size above completes on
    // turn 1 as the population beyond it is packed and its industry is built at once.
    PlanInputs inputs = FullPlanet();
    const PlanRunResult zero = RunPlan(WithValue(inputs, Start(StartingValue::Size), 0));
    EXPECT_TRUE(zero.Failed);
    EXPECT_EQ(zero.Note, "Floating point division by zero");
    const SeekResult result = Seek(inputs, Start(StartingValue::Size), CompleteBy(1));
    ASSERT_TRUE(result.Found);
    EXPECT_EQ(FloatToStrDec(result.Value, 2), "0.01");
    EXPECT_TRUE(result.Run.Complete);
}

// Terraforming from Pop 500: with a starting CAP of 124.45 to 125.58 the planet completes on
// turn 45, from 125.59 on turn 46 again, and from 146.35 on turn 44; the bisection alone
// would stop at 146.35.
TEST(Seek, NonMonotoneGoalGivesTheSmallestValueSeenAndSaysSo) {
    PlanInputs inputs = FullPlanet();
    inputs.Pop = 500;
    inputs.Terraforming = true;
    const PlanTarget cap = Start(StartingValue::Cap);
    ASSERT_EQ(RunPlan(WithValue(inputs, cap, 125.0)).LastTurn(), 45);
    ASSERT_EQ(RunPlan(WithValue(inputs, cap, 130.0)).LastTurn(), 46);
    const SeekResult result = Seek(inputs, cap, CompleteBy(45));
    ASSERT_TRUE(result.Found);
    EXPECT_EQ(FloatToStrDec(result.Value, 2), "124.45");
    EXPECT_FALSE(MeetsAt(inputs, cap, CompleteBy(45), 124.44));
    EXPECT_NE(result.NotExhaustive, "");
}

PlanTarget LineTurn(std::size_t line) {
    PlanTarget target;
    target.What = PlanTarget::Kind::LineTurn;
    target.Line = line;
    return target;
}

// A switch that stops building industry for one turn delays the completion of turn 11 when
// it acts on any turn up to 10; from turn 11 on it never acts. Checked on every turn against
// full runs, from start turn 5 (turns 6 to 306).
TEST(SeekTurn, EveryTurnOfTheWholeRangeIsTried) {
    PlanInputs inputs = FullPlanet({"ON 7 CAP = NOT"});
    inputs.StartTurn = 5;
    const TurnTableResult table = BestTurn(inputs, LineTurn(0));
    ASSERT_EQ(table.Rows.size(), 301u);
    EXPECT_EQ(table.Rows.front().Value, 6);
    EXPECT_EQ(table.Rows.back().Value, 306);
    std::optional<std::int32_t> earliest;
    for (const WhatIfRow& row : table.Rows) {
        const PlanRunResult run = RunPlan(WithValue(inputs, LineTurn(0), row.Value));
        EXPECT_EQ(row.LastTurn, run.LastTurn()) << row.Value;
        EXPECT_EQ(row.Complete, run.Complete) << row.Value;
        if (run.Complete && (!earliest || run.LastTurn() < *earliest)) earliest = run.LastTurn();
    }
    EXPECT_EQ(table.Rows.front().LastTurn, 17);
    EXPECT_EQ(table.Rows.back().LastTurn, 16);
    // The best: the earliest completion, on the earliest turn that gives it.
    ASSERT_TRUE(table.Best);
    EXPECT_EQ(*table.Best, 16);
    EXPECT_EQ(earliest, 16);

    const SeekResult byTurn = Seek(inputs, LineTurn(0), CompleteBy(16));
    ASSERT_TRUE(byTurn.Found);
    EXPECT_EQ(byTurn.Value, 16);
    EXPECT_FALSE(Seek(inputs, LineTurn(0), CompleteBy(15)).Found);
}

TEST(SeekTurn, DeliveryTurnForAColumnGoal) {
    // 100 capital makes CAP at least 50 on the turn whose IND, built so far, reaches 950.
    const PlanInputs inputs = FullPlanet({"ON 1 CAP = 100"});
    const PlanGoal goal = AtLeast(PlanColumn::Cap, 50, 30);
    const SeekResult result = Seek(inputs, LineTurn(0), goal);
    ASSERT_TRUE(result.Found);
    for (double turn = 1; turn < result.Value; ++turn) {
        EXPECT_FALSE(MeetsAt(inputs, LineTurn(0), goal, turn)) << turn;
    }
    EXPECT_TRUE(MeetsAt(inputs, LineTurn(0), goal, result.Value));
}

TEST(WhatIf, EachValueGivesItsLastTurnAndTheRowOfTheNamedTurn) {
    const PlanInputs inputs = FullPlanet({"ON 1 CAP = 0"});
    const std::optional<std::vector<double>> values = WhatIfValues(LineAmount(0), 0, 1000, 250);
    ASSERT_TRUE(values);
    EXPECT_EQ(*values, (std::vector<double>{0, 250, 500, 750, 1000}));
    const WhatIfResult table = WhatIf(inputs, LineAmount(0), *values, 3);
    ASSERT_EQ(table.Rows.size(), 5u);
    EXPECT_EQ(table.Rows[0].LastTurn, 11);
    EXPECT_EQ(table.Rows[4].LastTurn, 1);
    EXPECT_TRUE(table.Rows[4].Complete);
    // The run of 1000 ended on turn 1, before turn 3: its last row stands for turn 3.
    ASSERT_TRUE(table.Rows[4].AtTurn);
    EXPECT_EQ(table.Rows[4].AtTurn->Turn, 1);
    ASSERT_TRUE(table.Rows[0].AtTurn);
    EXPECT_EQ(table.Rows[0].AtTurn->Turn, 3);
    EXPECT_FALSE(WhatIfValues(LineAmount(0), 0, 1000, 0.5));  // 2001 values
    EXPECT_FALSE(WhatIfValues(LineAmount(0), 5, 1, 1));
    EXPECT_FALSE(WhatIfValues(LineAmount(0), 0, 1, 0));
}

// The rows of the table's own run (the live script, read every turn) and the planner's, for
// scripts of every kind of line: the same values on every row.
TEST(PlanRun, GivesTheTablesRowsDigitForDigit) {
    struct Collect final : RunRows {
        void InitialRow(const PlanetState& s) override { rows.push_back(s); }
        void TurnRow(const PlanetState& s, const TurnResult&, bool, bool) override {
            rows.push_back(s);
        }
        std::vector<PlanetState> rows;
    };
    const std::vector<std::vector<std::string>> scripts = {
        {},
        {"ON 3 COL = 8.1", "on 3 col = 1.9", "ON 5 CAP = NOT", "ON 4 cap=100.2", "* comment"},
        {"ON 6 TF = not", "ON 7 TerraForming = NOT", "ON 8 CAP = NOT", "ON 9 COL = -3"},
        {"ON 5", "ON X CAP = NOT", "ON 5 GOLD = 3", "ON $A COL = 1e2", "ON 10 COL = 8,1"},
        {"ON 0 CAP = 500", "ON 301 CAP = 1", "ON 2 CAP = 0.1", "ON 2 CAP = 0.2"},
    };
    for (const bool terraforming : {false, true}) {
        for (const auto& script : scripts) {
            PlanInputs inputs = FullPlanet(script);
            inputs.Pop = 400;
            inputs.Terraforming = terraforming;
            Collect live;
            MemoryLineList lines(script);
            RunModel(StartPlanet(inputs.Size, inputs.Res, inputs.Pop, inputs.Col, inputs.Ind,
                                 inputs.Cap, inputs.StartTurn, inputs.Terraforming),
                     lines, inputs.Ceiling, live);
            const PlanRunResult planned = RunPlan(inputs);
            ASSERT_EQ(planned.Rows.size(), live.rows.size());
            for (std::size_t i = 0; i < live.rows.size(); ++i) {
                const PlanetState& s = live.rows[i];
                const PlanRow& p = planned.Rows[i];
                EXPECT_EQ(p.Turn, s.Turn);
                EXPECT_EQ(p.Size, s.Size);
                EXPECT_EQ(p.Res, s.Res);
                EXPECT_EQ(p.Pop, s.Pop);
                EXPECT_EQ(p.Col, s.Col);
                EXPECT_EQ(p.Ind, s.Ind);
                EXPECT_EQ(p.Cap, s.Cap);
            }
        }
    }
}

}  // namespace
}  // namespace kvorn
