#include "simulation/script_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculation/calculation_run.h"
#include "encoding/literal.h"
#include "test_session.h"

namespace kvorn {
namespace {

using W = ScriptWarningKind;

struct Expected {
    W kind;
    std::size_t earlierLine = 0;
};

struct WarningCase {
    const char* name;
    std::int32_t startTurn;
    std::vector<std::string> script;
    std::vector<Expected> warnings;  // one for each line
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

std::vector<ScriptLineDiagnosis> Diagnoses(const std::vector<std::string>& script) {
    std::vector<ScriptLineDiagnosis> lines;
    for (const std::string& line : script) lines.push_back(DiagnoseScriptLine(line));
    return lines;
}

class Warnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(Warnings, TellTheLinesThatCanNeverAct) {
    const WarningCase& c = GetParam();
    const std::vector<ScriptLineWarning> warnings = WarnScriptLines(Diagnoses(c.script), c.startTurn);
    ASSERT_EQ(warnings.size(), c.script.size());
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        SCOPED_TRACE(c.script[i]);
        EXPECT_EQ(warnings[i].Kind, c.warnings[i].kind);
        EXPECT_EQ(warnings[i].EarlierLine, c.warnings[i].earlierLine);
    }
}

const WarningCase warningCases[] = {
    // A delivery is part of the row of its turn; the first row after the start is start + 1,
    // and the longest run (300 turns done and one more) ends with start + 301.
    {"DeliveryTurnsOfTheRun",
     10,
     {"ON 9 COL = 1", "ON 10 COL = 1", "ON 11 CAP = 1", "ON 311 COL = 1", "ON 312 CAP = 1",
      "ON -5 COL = 1"},
     {{W::BeforeFirstTurn}, {W::BeforeFirstTurn}, {W::None}, {W::None}, {W::AfterLastTurn},
      {W::BeforeFirstTurn}}},
    // A switch acts in the turn that leads from its row to the next: the start turn's switch
    // acts in the first turn, and the last row never gets one.
    {"SwitchTurnsOfTheRun",
     10,
     {"ON 9 CAP = NOT", "ON 10 CAP = NOT", "ON 310 TF = NOT", "ON 311 TF = NOT"},
     {{W::BeforeFirstTurn}, {W::None}, {W::None}, {W::AfterLastTurn}}},
    {"SameSwitchTwiceForOneTurn",
     0,
     {"ON 5 CAP = NOT", "on 5 cap = not ; again", "ON 5 TF = NOT", "ON 5 TERRAFORMING = NOT",
      "ON 6 CAP = NOT", "ON $5 CAP = NOT", "ON 5 CAP = NOT"},
     {{W::None}, {W::RepeatedSwitch, 0}, {W::None}, {W::RepeatedSwitch, 2}, {W::None},
      {W::RepeatedSwitch, 0}, {W::RepeatedSwitch, 0}}},
    // A switch that cannot act for its turn is told so, however often it is repeated.
    {"TurnWarningGoesBeforeRepetition",
     20,
     {"ON 5 CAP = NOT", "ON 5 CAP = NOT"},
     {{W::BeforeFirstTurn}, {W::BeforeFirstTurn}}},
    // Deliveries add up, so two for one turn both act.
    {"RepeatedDeliveriesAct", 0, {"ON 5 COL = 1", "ON 5 COL = 1"}, {{W::None}, {W::None}}},
    // Faults, comments and switches without effect have marks of their own.
    {"OnlyAcceptedLinesAreWarned",
     50,
     {"ON 5 GOLD = 3", "* ON 5 COL = 1", "", "ON 5 COL = NOT", "OFF 5 CAP = NOT"},
     {{W::None}, {W::None}, {W::None}, {W::None}, {W::None}}},
    // The model's turns wrap around at the end of the 32-bit range, and so do the run's.
    {"TurnsWrapAroundAsTheModelCountsThem",
     2147483647 - 100,
     {"ON -2147483648 COL = 1", "ON -2147483448 COL = 1", "ON -2147483447 COL = 1"},
     {{W::None}, {W::None}, {W::BeforeFirstTurn}}},
    {"NegativeStartTurn", -3, {"ON -3 CAP = NOT", "ON -3 COL = 1", "ON -2 COL = 1"},
     {{W::None}, {W::BeforeFirstTurn}, {W::None}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Warnings, ::testing::ValuesIn(warningCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The table a calculation gives for `script`: a terraforming planet that never reaches the
// ceiling, so that the run goes the longest way and every delivery and switch of a turn it
// plays shows in the table (switches by their markers).
std::vector<std::string> LongRun(std::int32_t startTurn, const std::vector<std::string>& script) {
    test::TestSession t;
    t.platform.FixedNow = "01.02.2024 10:20:30";
    t.platform.FixedDecimalSeparator = '.';
    t.session.State.MaxSizePlanet = 1e30;
    t.form.EditSize().SetText("1000");
    t.form.EditRes().SetText("1000000");
    t.form.EditPop().SetText("1000");
    t.form.CheckBox1().SetChecked(true);
    t.form.SETurn().SetValue(startTurn);
    t.form.Memo2().SetLines(script);
    EXPECT_TRUE(RunCalculation(t.session));
    return t.form.Memo1().Lines();
}

// What the warnings claim agrees with the run itself: a line acts (the table changes when it
// is added) exactly when it has no warning.
TEST(Warnings, AgreeWithWhatTheRunDoes) {
    const std::int32_t start = 7;
    const std::vector<std::string> base = {"ON 100 CAP = NOT", "ON 101 TF = NOT"};
    const std::vector<std::string> added = {
        "ON 6 COL = 1",   "ON 7 COL = 1",     "ON 8 COL = 1",     "ON 307 CAP = 1",
        "ON 308 COL = 1", "ON 309 COL = 1",   "ON 6 CAP = NOT",   "ON 7 CAP = NOT",
        "ON 306 TF = NOT", "ON 307 TF = NOT", "ON 308 CAP = NOT", "ON 100 CAP = NOT",
        "ON 101 TERRAFORMING = NOT",          "ON 101 CAP = NOT",
    };
    const std::vector<std::string> without = LongRun(start, base);
    ASSERT_EQ(without.size(), 10u + 302u + 1u);  // heading block, rows, closing rule
    for (const std::string& line : added) {
        SCOPED_TRACE(line);
        std::vector<std::string> script = base;
        script.push_back(line);
        const bool acts = LongRun(start, script) != without;
        const ScriptLineWarning warning = WarnScriptLines(Diagnoses(script), start).back();
        EXPECT_EQ(acts, warning.Kind == W::None);
    }
}

struct TextCase {
    const char* line;
    std::int32_t startTurn;
    ScriptLineWarning warning;
    const char* text;  // UTF-8
};

TEST(ScriptWarningText, SaysWhyTheLineNeverActs) {
    const TextCase cases[] = {
        {"ON 3 COL = 1", 5, {W::BeforeFirstTurn},
         "Поставка не выполнится: поставки возможны на ходы с 6 по 306"},
        {"ON 400 CAP = 1", 5, {W::AfterLastTurn},
         "Поставка не выполнится: поставки возможны на ходы с 6 по 306"},
        {"ON 3 CAP = NOT", 5, {W::BeforeFirstTurn},
         "Выключение не подействует: выключать можно ходы с 5 по 305"},
        {"ON 400 TF = NOT", 5, {W::AfterLastTurn},
         "Выключение не подействует: выключать можно ходы с 5 по 305"},
        {"ON 7 TF = NOT", 5, {W::RepeatedSwitch, 2},
         "Выключение не подействует: оно уже задано в строке 3"},
        {"ON 7 TF = NOT", 5, {W::None}, ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ScriptWarningText(DiagnoseScriptLine(c.line), c.warning, c.startTurn),
                  Cp1251(c.text));
    }
}

}  // namespace
}  // namespace kvorn
