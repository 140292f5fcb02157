/*
 * Checks the way between the main window and the planner: ReadPlanInputs gathers the form's fields
 * and script into PlanInputs, and WriteAnswer puts a found value back where its PlanTarget points.
 * The tests use a window with a decimal comma, since fields follow the user's separator while
 * script lines keep the point. Writing an answer and reading the inputs again must give the same
 * value, and a target that no longer fits the script must change nothing.
 */
#include "calculation/window_plan.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calculation/starting_values.h"
#include "encoding/platform_error.h"
#include "test_session.h"

namespace kvorn {
namespace {

using Lines = std::vector<std::string>;

const Lines Script = {"ON 4 COL = 8 ; the first ship", "ON 6 CAP = NOT", "* a comment"};

// A window with a comma as the user's decimal separator and the starting values typed in it.
struct CommaWindow {
    CommaWindow() {
        t.platform.FixedDecimalSeparator = ',';
        t.form.EditSize().SetText("1000,5");
        t.form.EditRes().SetText("10");
        t.form.EditPop().SetText("800,25");
        t.form.EditCOL().SetText("1,5");
        t.form.EditIND().SetText("20");
        t.form.EditCAP().SetText("0,75");
        t.form.SETurn().SetValue(12);
        t.form.CheckBox1().SetChecked(true);
        t.form.Memo2().SetLines(Script);
        t.session.State.MaxSizePlanet = 3000;
    }
    test::TestSession t;
};

TEST(ReadPlanInputs, TakesTheFieldsAsCalculateReadsThem) {
    CommaWindow w;
    const PlanInputs inputs = ReadPlanInputs(w.t.session);
    // The fractions used here, such as .5, .25 and .75, are exact in binary, so plain equality is
    // enough.
    EXPECT_EQ(inputs.Size, 1000.5);
    EXPECT_EQ(inputs.Res, 10);
    EXPECT_EQ(inputs.Pop, 800.25);
    EXPECT_EQ(inputs.Col, 1.5);
    EXPECT_EQ(inputs.Ind, 20);
    EXPECT_EQ(inputs.Cap, 0.75);
    EXPECT_EQ(inputs.StartTurn, 12);
    EXPECT_TRUE(inputs.Terraforming);
    // The ceiling comes from the session's state and not from a field of the form.
    EXPECT_EQ(inputs.Ceiling, 3000);
    EXPECT_EQ(inputs.Script, Script);
}

TEST(ReadPlanInputs, AStartingValueThatDoesNotConvertIsAnError) {
    CommaWindow w;
    w.t.form.EditCOL().SetText("many");
    // Both calls must reject the text, so that the planner accepts no starting value that
    // Calculate would refuse.
    EXPECT_THROW(ReadPlanInputs(w.t.session), PlatformError);
    EXPECT_THROW(ConvertStartingValues(w.t.session), PlatformError);
}

struct AnswerCase {
    const char* name;
    PlanTarget target;
    double value;
    const char* size;  // EditSize afterwards
    const char* cap;   // EditCAP afterwards
    Lines script;      // Memo2 afterwards
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// Sets no kind, and so relies on a new PlanTarget standing for a starting value.
PlanTarget Start(StartingValue value) {
    PlanTarget target;
    target.Value = value;
    return target;
}

// For the kinds that change an existing script line; `line` counts from 0.
PlanTarget OnLine(PlanTarget::Kind kind, std::size_t line) {
    PlanTarget target;
    target.What = kind;
    target.Line = line;
    return target;
}

PlanTarget NewDelivery(std::int32_t turn, bool capital) {
    PlanTarget target;
    target.What = PlanTarget::Kind::NewDelivery;
    target.Turn = turn;
    target.Capital = capital;
    return target;
}

PlanTarget NewSwitch(bool terraforming) {
    PlanTarget target;
    target.What = PlanTarget::Kind::NewSwitch;
    target.Terraforming = terraforming;
    return target;
}

class WriteAnswerInto : public ::testing::TestWithParam<AnswerCase> {};

// The answer goes where the player would type it, in the player's own number format, and
// reading the inputs again gives the value the planner found.
TEST_P(WriteAnswerInto, TheFieldOrLineOfItsTarget) {
    const AnswerCase& c = GetParam();
    CommaWindow w;
    // An ASSERT, because the comparisons below mean nothing if the answer was not written.
    ASSERT_TRUE(WriteAnswer(w.t.session, c.target, c.value));
    EXPECT_EQ(w.t.form.EditSize().Text(), c.size);
    EXPECT_EQ(w.t.form.EditCAP().Text(), c.cap);
    EXPECT_EQ(w.t.form.Memo2().Lines(), c.script);
    // A target may have no current value; then the text comparisons above decide alone.
    if (const std::optional<double> now = CurrentValue(ReadPlanInputs(w.t.session), c.target)) {
        EXPECT_DOUBLE_EQ(*now, c.value);
    }
}

// Amounts are written with two decimals, 1234.5 as "1234,50" in a field and 3.5 as "3.50" in the
// script, and turns as whole numbers. A changed line keeps its trailing comment, and a new
// delivery or switch goes to the end of the script.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteAnswerInto,
    ::testing::ValuesIn(std::vector<AnswerCase>{
        {"Size", Start(StartingValue::Size), 1234.5, "1234,50", "0,75", Script},
        {"Cap", Start(StartingValue::Cap), 7, "1000,5", "7,00", Script},
        {"LineAmount",
         OnLine(PlanTarget::Kind::LineAmount, 0),
         9.25,
         "1000,5",
         "0,75",
         {"ON 4 COL = 9.25 ; the first ship", Script[1], Script[2]}},
        {"LineTurn",
         OnLine(PlanTarget::Kind::LineTurn, 1),
         9,
         "1000,5",
         "0,75",
         {Script[0], "ON 9 CAP = NOT", Script[2]}},
        {"NewDelivery",
         NewDelivery(15, true),
         3.5,
         "1000,5",
         "0,75",
         {Script[0], Script[1], Script[2], "ON 15 CAP = 3.50"}},
        {"NewSwitch",
         NewSwitch(true),
         20,
         "1000,5",
         "0,75",
         {Script[0], Script[1], Script[2], "ON 20 TF = NOT"}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The script was edited after the search: the line is no longer one of the target's kind.
TEST(WriteAnswer, ALineThatChangedSinceTheSearchIsLeftAlone) {
    CommaWindow w;
    const Lines edited = {"* the delivery was taken out", Script[1]};
    w.t.form.Memo2().SetLines(edited);
    EXPECT_FALSE(WriteAnswer(w.t.session, OnLine(PlanTarget::Kind::LineAmount, 0), 9.25));
    // Index 2 is past the end of the two-line script, and must be refused rather than added as a
    // new line.
    EXPECT_FALSE(WriteAnswer(w.t.session, OnLine(PlanTarget::Kind::LineTurn, 2), 9));
    EXPECT_EQ(w.t.form.Memo2().Lines(), edited);
}

}  // namespace
}  // namespace kvorn
