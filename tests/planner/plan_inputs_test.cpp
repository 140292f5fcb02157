/*
 * Checks how a planned value is read from and written into a script's lines. LineWithAmount and
 * LineWithTurn swap one number and keep the rest of the line, TargetProblem explains why a target
 * doesn't fit, and WithValue yields inputs with the value put in.
 */
#include "planner/plan_inputs.h"

#include <gtest/gtest.h>

namespace kvorn {
namespace {

TEST(PlanInputs, ALinesNumberIsWrittenInPlaceOfItsOwn) {
    EXPECT_EQ(LineWithAmount("  on 12 cap=100.2 ; more later", "7.50"),
              "  on 12 cap=7.50 ; more later");
    EXPECT_EQ(LineWithTurn("ON 10 COL = 8.1", "25"), "ON 25 COL = 8.1");
    EXPECT_EQ(LineWithTurn("ON 5 TF = not", "6"), "ON 6 TF = not");
}

TEST(PlanInputs, TargetsOfTheWrongKindAreRefused) {
    PlanInputs inputs;
    inputs.Script = {"* comment", "ON 5 CAP = NOT", "ON 3 COL = 1"};
    PlanTarget target;
    target.What = PlanTarget::Kind::LineAmount;
    target.Line = 1;
    EXPECT_EQ(TargetProblem(inputs, target), "line 2 is no delivery line (ON turn COL = amount)");
    target.Line = 2;
    EXPECT_EQ(TargetProblem(inputs, target), std::nullopt);
    EXPECT_EQ(CurrentValue(inputs, target), 1.0);
    target.What = PlanTarget::Kind::LineTurn;
    target.Line = 0;
    EXPECT_EQ(TargetProblem(inputs, target), "line 1 is neither a delivery nor a switch line");
    target.Line = 1;
    EXPECT_EQ(CurrentValue(inputs, target), 5.0);
    target.Line = 3;
    EXPECT_EQ(TargetProblem(inputs, target), "the script has no line 4 (it has 3)");
}

TEST(PlanInputs, NewLinesAreAddedAtTheEnd) {
    PlanInputs inputs;
    inputs.Script = {"ON 3 COL = 1"};
    PlanTarget target;
    target.What = PlanTarget::Kind::NewSwitch;
    target.Terraforming = true;
    // For a new switch the value is its turn; for a new delivery below it is the amount, written
    // with two decimals, and the turn comes from the target.
    EXPECT_EQ(WithValue(inputs, target, 9).Script,
              (std::vector<std::string>{"ON 3 COL = 1", "ON 9 TF = NOT"}));
    target.What = PlanTarget::Kind::NewDelivery;
    target.Turn = 4;
    EXPECT_EQ(WithValue(inputs, target, 2.5).Script.back(), "ON 4 COL = 2.50");
}

}  // namespace
}  // namespace kvorn
