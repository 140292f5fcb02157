// The planner over the whole range of a number: goals met only on a band of values, the best
// reached when none is met, amounts counted in whole cents, and the edges of a run's turns.
// Every answer is checked against full runs of the model.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plan_cases.h"
#include "simulation/model_run.h"
#include "text/str.h"

namespace kvorn {
namespace {

std::string Cents(double value) { return FloatToStrDec(value, 2); }

// Size 1000, Res 10, Pop 500, COL 10: COL reaches 97.64 by turn 52 with Res from 0.01 to
// 0.41 (a poorer planet packs more of its growth into colonists), never with Res 0.00 (the
// cost of industry divides by it) nor from 0.42 on: no bracket value 1.00, 2.00, ... meets it.
PlanInputs ColonistPlanet() {
    PlanInputs inputs;
    inputs.Size = 1000;
    inputs.Res = 10;
    inputs.Pop = 500;
    inputs.Col = 10;
    return inputs;
}

// Size 2000, Res 12, Pop 1900, IND 1100, CAP 100, terraforming: the planet completes on
// turn 5 with a starting Pop from 16700.01 to about 20200 only, between the bracket values
// 16384.00 and 32768.00.
PlanInputs TerraformedPlanet() {
    PlanInputs inputs;
    inputs.Size = 2000;
    inputs.Res = 12;
    inputs.Pop = 1900;
    inputs.Ind = 1100;
    inputs.Cap = 100;
    inputs.Terraforming = true;
    return inputs;
}

// The planet of tests/data/cli/planner: capital on turn 1 completes it on turn 1 from 950.99.
PlanInputs CliPlanet() { return FullPlanet({"* plan", "ON 1 CAP = 5", "ON 7 CAP = NOT"}); }

struct BandCase {
    const char* name;
    PlanInputs inputs;
    PlanTarget target;
    PlanGoal goal;
    double bound;
    const char* answer;
    bool everyCentTried;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class SeekBand : public testing::TestWithParam<BandCase> {};

// The answer meets the goal and the cent below it does not; a small answer is the smallest of
// all (every cent below it fails). A search that did not try every cent says so.
TEST_P(SeekBand, FindsAValueThatNoBracketValueMeets) {
    const BandCase& c = GetParam();
    const SeekResult result = Seek(c.inputs, c.target, c.goal, c.bound);
    ASSERT_TRUE(result.Found) << Cents(result.Value) << " " << result.NotExhaustive;
    EXPECT_EQ(Cents(result.Value), c.answer);
    EXPECT_TRUE(MeetsAt(c.inputs, c.target, c.goal, result.Value));
    EXPECT_TRUE(MeetsGoal(result.Run, c.goal));
    EXPECT_FALSE(MeetsAt(c.inputs, c.target, c.goal, result.Value - 0.01));
    if (result.Value < 1) {
        for (double below = 0; below < result.Value - 0.005; below += 0.01) {
            EXPECT_FALSE(MeetsAt(c.inputs, c.target, c.goal, below)) << below;
        }
    }
    for (double bracket = 1; bracket <= c.bound; bracket *= 2) {
        EXPECT_FALSE(MeetsAt(c.inputs, c.target, c.goal, bracket)) << bracket;
    }
    EXPECT_EQ(result.NotExhaustive.empty(), c.everyCentTried) << result.NotExhaustive;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, SeekBand,
    testing::Values(
        BandCase{"ColumnGoalMetOnlyBelowOne", ColonistPlanet(), Start(StartingValue::Res),
                 AtLeast(PlanColumn::Col, 97.64, 52), DefaultSearchBound, "0.01", false},
        BandCase{"ColumnGoalInASmallRangeTriedCentByCent", ColonistPlanet(),
                 Start(StartingValue::Res), AtLeast(PlanColumn::Col, 97.64, 52), 5, "0.01",
                 true},
        BandCase{"CompletionOnlyOnABandBetweenBracketValues", TerraformedPlanet(),
                 Start(StartingValue::Pop), CompleteBy(5), DefaultSearchBound, "16700.01",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeekBand, NoValueOfAWideRangeSaysNotEveryCentWasTried) {
    const SeekResult result = Seek(CliPlanet(), LineAmount(1), CompleteBy(1), 900);
    EXPECT_FALSE(result.Found);
    EXPECT_EQ(result.NotExhaustive.substr(result.NotExhaustive.find(' ')),
              " values from 0.00 to 900.00 were tried, not every cent");
}

struct BestCase {
    const char* name;
    PlanInputs inputs;
    PlanTarget target;
    PlanGoal goal;
    double bound;
    const char* best;
    std::int32_t lastTurn;
};

void PrintTo(const BestCase& c, std::ostream* os) { *os << c.name; }

class BestReached : public testing::TestWithParam<BestCase> {};

// No value meets the goal: the value shown is the least that gives the best result found. No
// value of a sweep over the range scores better, and the cent below it scores worse.
TEST_P(BestReached, IsTheLeastAmountThatGivesTheBestResult) {
    const BestCase& c = GetParam();
    const SeekResult result = Seek(c.inputs, c.target, c.goal, c.bound);
    ASSERT_FALSE(result.Found);
    EXPECT_EQ(Cents(result.Value), c.best);
    EXPECT_EQ(result.Run.LastTurn(), c.lastTurn);
    const double score = GoalScore(result.Run, c.goal);
    EXPECT_EQ(GoalScore(RunPlan(WithValue(c.inputs, c.target, result.Value)), c.goal), score);
    if (result.Value > 0) {
        EXPECT_LT(GoalScore(RunPlan(WithValue(c.inputs, c.target, result.Value - 0.01)), c.goal),
                  score);
    }
    const std::vector<double> sweep = WhatIfValues(c.target, 0, c.bound, c.bound / 100).value();
    for (const double value : sweep) {
        EXPECT_LE(GoalScore(RunPlan(WithValue(c.inputs, c.target, value)), c.goal), score)
            << value;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, BestReached,
    testing::Values(
        // 900.00 completes on turn 2, and so does every amount from 780.05.
        BestCase{"CompletionOneTurnLate", CliPlanet(), LineAmount(1), CompleteBy(1), 900,
                 "780.05", 2},
        // Capital on turn 50 comes after the completion of turn 11: nothing helps.
        BestCase{"NothingHelps", FullPlanet({"ON 50 CAP = 0"}), LineAmount(0), CompleteBy(5),
                 1000, "0.00", 11}),
    [](const auto& info) { return std::string(info.param.name); });

// Amounts are counted in cents: a bound beyond what they hold is searched up to the greatest
// amount the planner counts, not lost to an overflow.
TEST(SeekBound, AHugeBoundFindsTheAnswerOfAnOrdinaryOne) {
    for (const double bound : {9.2e16, 1e17, 1e300}) {
        const SeekResult result = Seek(FullPlanet(), Start(StartingValue::Cap), CompleteBy(1), bound);
        ASSERT_TRUE(result.Found) << bound;
        EXPECT_EQ(Cents(result.Value), "950.99") << bound;
    }
    EXPECT_EQ(ValueProblem(Start(StartingValue::Cap), 1e17),
              "1e+17 is beyond what the planner counts (at most 10000000000000.00)");
    EXPECT_EQ(ValueProblem(Start(StartingValue::Cap), MaxPlanAmount), std::nullopt);
    EXPECT_EQ(ValueProblem(Start(StartingValue::Cap), -MaxPlanAmount), std::nullopt);
}

// The bound is the cents it names, rounded: 0.29 * 100 is 28.999... in binary.
TEST(SeekBound, TheBoundItselfIsTried) {
    const SeekResult result =
        Seek(FullPlanet(), Start(StartingValue::Col), AtLeast(PlanColumn::Col, 0.29, 0), 0.29);
    ASSERT_TRUE(result.Found);
    EXPECT_EQ(Cents(result.Value), "0.29");
    EXPECT_EQ(result.NotExhaustive, "");
}

// A run that faults meets no goal, whatever its rows before the fault show.
TEST(SeekGoal, ARunThatFailsNeverMeetsAGoal) {
    PlanInputs inputs = FullPlanet();
    inputs.Cap = 600;
    const PlanGoal goal = AtLeast(PlanColumn::Cap, 500, 0);
    const PlanRunResult zero = RunPlan(WithValue(inputs, Start(StartingValue::Res), 0));
    ASSERT_TRUE(zero.Failed);
    ASSERT_EQ(zero.Rows.size(), 1u);
    EXPECT_EQ(zero.Rows[0].Cap, 600);
    EXPECT_FALSE(MeetsGoal(zero, goal));
    const SeekResult result = Seek(inputs, Start(StartingValue::Res), goal);
    ASSERT_TRUE(result.Found);
    EXPECT_EQ(Cents(result.Value), "0.01");
}

// A column goal compares the column as the table shows it, rounded to two decimals.
TEST(SeekGoal, AColumnIsComparedAsShownAtTheCentsEdge) {
    const struct {
        double cap;
        double goal;
        bool meets;
    } cases[] = {
        {99.9951, 100, true},      {99.9949, 100, false},  {100, 100, true},
        {100.0049, 100.005, false}, {100.0051, 100.005, true}, {99.984, 99.99, false},
        {99.986, 99.99, true},
    };
    for (const auto& c : cases) {
        PlanRunResult run;
        run.Rows.push_back(PlanRow{3, 1000, 10, 1000, 0, 500, c.cap});
        EXPECT_EQ(MeetsGoal(run, AtLeast(PlanColumn::Cap, c.goal, 3)), c.meets)
            << c.cap << " >= " << c.goal;
        run.Failed = true;
        EXPECT_FALSE(MeetsGoal(run, AtLeast(PlanColumn::Cap, c.goal, 3)));
    }
}

struct RangeCase {
    const char* name;
    PlanTarget target;
    double from, to, step;
    std::vector<double> values;  // the first and the last when count is given
    std::size_t count;           // 0: none
    const char* problem;         // WhatIfProblem, or nullptr
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class WhatIfRange : public testing::TestWithParam<RangeCase> {};

TEST_P(WhatIfRange, CountsInWholeCentsOrTurns) {
    const RangeCase& c = GetParam();
    const std::optional<std::string> problem = WhatIfProblem(c.target, c.from, c.to, c.step);
    EXPECT_EQ(problem.value_or(""), c.problem ? c.problem : "");
    const std::optional<std::vector<double>> values = WhatIfValues(c.target, c.from, c.to, c.step);
    if (c.count == 0) {
        EXPECT_FALSE(values);
        return;
    }
    ASSERT_TRUE(values);
    ASSERT_EQ(values->size(), c.count);
    if (c.values.size() == c.count) {
        EXPECT_EQ(*values, c.values);
    } else {
        EXPECT_EQ(values->front(), c.values.front());
        EXPECT_EQ(values->back(), c.values.back());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, WhatIfRange,
    testing::Values(
        RangeCase{"EndIncludedDespiteBinaryFractions", LineAmount(0), 0, 0.3, 0.1,
                  {0, 0.1, 0.2, 0.3}, 4, nullptr},
        RangeCase{"EachValueIsTheCentsItNames", LineAmount(0), 0.57, 0.59, 0.01,
                  {0.57, 0.58, 0.59}, 3, nullptr},
        RangeCase{"NegativeAmounts", LineAmount(0), -0.3, 0, 0.15, {-0.3, -0.15, 0}, 3,
                  nullptr},
        RangeCase{"AThousandValues", LineAmount(0), 0, 9.99, 0.01, {0, 9.99}, 1000, nullptr},
        RangeCase{"AThousandAndOneValues", LineAmount(0), 0, 10, 0.01, {}, 0, nullptr},
        RangeCase{"StepBelowOneCent", LineAmount(0), 0, 0.01, 0.002, {}, 0,
                  "step 0.002 is finer than a cent (0.01)"},
        RangeCase{"ValueFinerThanACent", LineAmount(0), 0.005, 1, 0.01, {}, 0,
                  "from 0.005 is finer than a cent (0.01)"},
        RangeCase{"BeyondWhatCentsHold", Start(StartingValue::Cap), 1e20, 1e20, 1, {}, 0,
                  "from 1e+20 is beyond what the planner counts (at most 10000000000000.00)"},
        RangeCase{"TurnsByTwo", PlanTarget{PlanTarget::Kind::LineTurn}, 1, 9, 2,
                  {1, 3, 5, 7, 9}, 5, nullptr},
        RangeCase{"HalfATurn", PlanTarget{PlanTarget::Kind::LineTurn}, 1, 9, 0.5, {}, 0,
                  "step 0.5 is not a whole turn"}),
    [](const auto& info) { return std::string(info.param.name); });

// A what-if row is the run of the value it names: Res 0.57 runs as a field of "0.57".
TEST(WhatIfRange, EachRowIsTheRunOfItsValue) {
    const PlanInputs inputs = ColonistPlanet();
    const PlanTarget res = Start(StartingValue::Res);
    const WhatIfResult table = WhatIf(inputs, res, WhatIfValues(res, 0.55, 0.59, 0.02).value(), 40);
    ASSERT_EQ(table.Rows.size(), 3u);
    for (const WhatIfRow& row : table.Rows) {
        PlanInputs typed = inputs;
        typed.Res = row.Value;
        const PlanRunResult run = RunPlan(typed);
        EXPECT_EQ(row.LastTurn, run.LastTurn()) << row.Value;
        ASSERT_TRUE(row.Last);
        EXPECT_EQ(*row.Last, run.Rows.back()) << row.Value;
        EXPECT_EQ(*row.AtTurn, *run.RowAt(40)) << row.Value;
    }
    EXPECT_EQ(table.Rows[1].Value, 0.57);
}

// A planet so short of resources that it never completes: its runs reach the turn limit, the
// start turn + 301. Deliveries on that last turn count in the planner's rows as in the
// table's, and the turn after it is one no line acts on.
TEST(PlanRunEdge, ADeliveryOnTheLastTurnARunReachesCounts) {
    struct Collect final : RunRows {
        void InitialRow(const PlanetState& s) override { rows.push_back(s); }
        void TurnRow(const PlanetState& s, const TurnResult&, bool, bool) override {
            rows.push_back(s);
        }
        std::vector<PlanetState> rows;
    };
    for (const std::int32_t start : {0, 7}) {
        PlanInputs inputs = FullPlanet();
        inputs.Res = 0.0001;
        inputs.StartTurn = start;
        const std::string last = std::to_string(start + 301);
        inputs.Script = {"ON " + last + " COL = 50", "ON " + last + " CAP = 20"};
        Collect live;
        MemoryLineList lines(inputs.Script);
        RunModel(StartPlanet(inputs.Size, inputs.Res, inputs.Pop, inputs.Col, inputs.Ind,
                             inputs.Cap, inputs.StartTurn, inputs.Terraforming),
                 lines, inputs.Ceiling, live);
        const PlanRunResult planned = RunPlan(inputs);
        ASSERT_EQ(planned.Rows.size(), 302u);
        ASSERT_EQ(live.rows.size(), 302u);
        EXPECT_EQ(planned.Rows.back().Col, live.rows.back().Col) << start;
        EXPECT_EQ(planned.Rows.back().Ind, live.rows.back().Ind) << start;
        PlanInputs without = inputs;
        without.Script.clear();
        const PlanRunResult plain = RunPlan(without);
        EXPECT_EQ(planned.Rows.back().Col, plain.Rows.back().Col + 50) << start;
        // The capital becomes industry, as the planet's industry is short of its population.
        EXPECT_GT(planned.Rows.back().Ind, plain.Rows.back().Ind + 19) << start;

        PlanTarget newCol;
        newCol.What = PlanTarget::Kind::NewDelivery;
        newCol.Turn = start + 301;
        EXPECT_EQ(NeverActs(inputs, newCol), std::nullopt);
        newCol.Turn = start + 1;
        EXPECT_EQ(NeverActs(inputs, newCol), std::nullopt);
    }
}

TEST(PlanRunEdge, ADeliveryOnATurnNoRunPlaysNeverActs) {
    PlanInputs inputs = FullPlanet({"ON 5 COL = 1", "ON 30 COL = 1"});
    inputs.StartTurn = 23;
    PlanTarget newCol;
    newCol.What = PlanTarget::Kind::NewDelivery;
    const struct {
        std::int32_t turn;
        const char* problem;
    } cases[] = {
        {1, "a delivery on turn 1 never acts: a run plays the turns 24 to 324"},
        {23, "a delivery on turn 23 never acts: a run plays the turns 24 to 324"},
        {24, ""},
        {324, ""},
        {325, "a delivery on turn 325 never acts: a run plays the turns 24 to 324"},
    };
    for (const auto& c : cases) {
        newCol.Turn = c.turn;
        EXPECT_EQ(NeverActs(inputs, newCol).value_or(""), c.problem) << c.turn;
    }
    EXPECT_EQ(NeverActs(inputs, LineAmount(0)),
              "a delivery on turn 5 never acts: a run plays the turns 24 to 324");
    EXPECT_EQ(NeverActs(inputs, LineAmount(1)), std::nullopt);
}

struct SwitchCase {
    const char* name;
    PlanInputs inputs;
    bool terraformingSwitch;
    std::int32_t best;
    bool neverActs;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class BestSwitchTurn : public testing::TestWithParam<SwitchCase> {};

// The best turn of a new switch, and whether the switch changes anything there: checked
// against the run of the variant without the switch.
TEST_P(BestSwitchTurn, SaysWhenTheBestSwitchChangesNothing) {
    const SwitchCase& c = GetParam();
    PlanTarget target;
    target.What = PlanTarget::Kind::NewSwitch;
    target.Terraforming = c.terraformingSwitch;
    const TurnTableResult table = BestTurn(c.inputs, target);
    ASSERT_TRUE(table.Best);
    EXPECT_EQ(*table.Best, c.best);
    EXPECT_EQ(table.BestNeverActs, c.neverActs);
    const PlanRunResult atBest = RunPlan(WithValue(c.inputs, target, *table.Best));
    EXPECT_EQ(atBest.Rows == RunPlan(c.inputs).Rows, c.neverActs);
}

PlanInputs TerraformingFullPlanet(double pop) {
    PlanInputs inputs = FullPlanet();
    inputs.Pop = pop;
    inputs.Terraforming = true;
    return inputs;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, BestSwitchTurn,
    testing::Values(
        // Switching capital off on turns 1 to 10 delays the completion of turn 11; from 11
        // on the switch changes nothing.
        SwitchCase{"CapSwitchFromTheTurnOfCompletion", FullPlanet(), false, 11, true},
        // No capital is made before turn 40: a CAP switch up to then changes nothing.
        SwitchCase{"CapSwitchBeforeAnyCapital", TerraformingFullPlanet(500), false, 1, true},
        // Terraforming ended a turn early: the same completion by other rows.
        SwitchCase{"TerraformingSwitchActs", TerraformingFullPlanet(500), true, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn
