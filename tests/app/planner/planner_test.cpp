// The planner through its window: SpeedButton8 and F7, the choice of the number and the goal,
// "Use it", the what-if table and its copy for a spreadsheet.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include "planner/plan_search.h"
#include "planner/planner_chart.h"
#include "planner/planner_window.h"
#include "simulation/result_table_reader.h"
#include "window_fixture.h"

namespace kvorn {
namespace {

// Drives the planner as a player does, by keys and mouse clicks on the real window, and reads the
// results back from the widgets and the main form. The fixture fills the main form with one known
// plan. A typical test opens the planner with F7, picks a number in PlannerTarget, runs a search
// and checks PlannerAnswer, PlannerTable or the chart. "Use it" writes back into the form's fields
// or script, and a recalculation with F9 then serves as an independent check. The form is the
// shared state: a test that changes it after a search makes the found answer stale.
class PlannerTest : public test::WindowTest {
  protected:
    // Size 1000, Res 0.05, Pop 1000: industry costs 25 a unit, and the planet completes on
    // turn 47 with the script's one capital on turn 5.
    void SetUp() override {
        // The base class goes first: FillInputs writes through Form(), so the window has to be
        // there already.
        test::WindowTest::SetUp();
        FillInputs();
    }

    // Separate from SetUp so that a test can return to the same inputs halfway through, after it
    // has changed a field, the script, the start turn or the check box.
    void FillInputs() {
        Form().CheckBox1().SetChecked(false);
        Form().EditSize().SetText("1000");
        // The field is written in the session's own notation, so with a comma as separator the
        // text is "0,05".
        Form().EditRes().SetText(std::string("0") + CurrentSession().Sys.DecimalSeparator() + "05");
        Form().EditPop().SetText("1000");
        Form().EditCOL().SetText("0");
        Form().EditIND().SetText("0");
        Form().EditCAP().SetText("0");
        Form().SETurn().SetText("0");
        Form().Memo2().SetLines({"* capital for the planet", "ON 5 CAP = 1"});
    }

    // Failures are recorded with EXPECT because ASSERT can't be used in a function that returns a
    // value. The caller gets the pointer even when it is null, so a test asserts on it before
    // going further.
    PlannerWindow* OpenPlanner() {
        QTest::keyClick(window_.get(), Qt::Key_F7);
        PlannerWindow* planner = window_->Planner();
        EXPECT_NE(planner, nullptr);
        if (planner) {
            EXPECT_TRUE(planner->isVisible());
        }
        return planner;
    }

    // Looks a child up by both type and object name; a name that exists on a widget of another
    // type counts as not found. The name is added to the failure message, since the line reported
    // is the one in this helper.
    template <class T>
    T* In(PlannerWindow* planner, const char* name) {
        T* widget = planner->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Matches the whole text of an entry, so the line number and the script line in it must both
    // be right. A failed ASSERT leaves this helper but not the test that called it.
    void Choose(PlannerWindow* planner, const QString& text) {
        auto* target = In<QComboBox>(planner, "PlannerTarget");
        const int index = target->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        target->setCurrentIndex(index);
    }

    // For clicks that start a search. The wait needs SearchFinished to arrive after the click has
    // returned, within 20 seconds. A click that the planner refuses gives no such signal here, so
    // the tests of refusals click the button themselves.
    void Run(PlannerWindow* planner, const char* button) {
        QSignalSpy finished(planner, &PlannerWindow::SearchFinished);
        QTest::mouseClick(In<QPushButton>(planner, button), Qt::LeftButton);
        ASSERT_TRUE(finished.wait(20000));
    }

    // The last turn of the table that F9 calculates now.
    int CalculatedLastTurn() {
        // The planner may be the active window at this point; the main window is made active again
        // before it gets F9.
        window_->activateWindow();
        QApplication::setActiveWindow(window_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_F9);
        const ResultTable table = ReadResultTable(Form().Memo1().Lines());
        // An empty table gives -1, which would pass a check such as "at most 40". That is why the
        // callers that expect an early end also check that the result is above 0.
        return table.Rows.empty() ? -1 : static_cast<int>(table.Rows.back().Turn.Value);
    }
};

TEST_F(PlannerTest, SeekCompleteByTurnThenUseItWritesTheAmountThatF9Confirms) {
    // The button's presence and its tooltip are checked here; the planner itself is opened by F7.
    EXPECT_EQ(Find<QToolButton>("SpeedButton8")->toolTip().isEmpty(), false);
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    Choose(planner, QStringLiteral("amount of line 2: ON 5 CAP = 1"));
    In<QComboBox>(planner, "PlannerGoal")->setCurrentIndex(0);  // complete by turn
    In<QSpinBox>(planner, "PlannerGoalTurn")->setValue(40);
    Run(planner, "PlannerSeek");
    EXPECT_TRUE(In<QLabel>(planner, "PlannerAnswer")->text().startsWith(QStringLiteral("87.42")))
        << In<QLabel>(planner, "PlannerAnswer")->text().toStdString();
    // Nothing changes before "Use it".
    EXPECT_EQ(Form().Memo2().Line(1), "ON 5 CAP = 1");
    // The button is enabled by the successful search, and the script is still unchanged up to the
    // click.
    auto* use = In<QPushButton>(planner, "PlannerUse");
    ASSERT_TRUE(use->isEnabled());
    QTest::mouseClick(use, Qt::LeftButton);
    EXPECT_EQ(Form().Memo2().Line(1), "ON 5 CAP = 87.42");
    const int last = CalculatedLastTurn();
    EXPECT_GT(last, 0);
    EXPECT_LE(last, 40);
    // One cent less must miss the goal. With 87.42 the planet completes by turn 40 and with 87.41
    // it doesn't, so the answer is the smallest amount to the cent, not just one that works.
    Form().Memo2().SetLine(1, "ON 5 CAP = 87.41");
    EXPECT_GT(CalculatedLastTurn(), 40);
}

// A long answer (no value meets the goal, with the best reached) wraps inside the window: the
// window keeps its width, and "Use it" stays in it.
TEST_F(PlannerTest, ALongAnswerKeepsTheWindowsWidth) {
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    QApplication::processEvents();
    // Measured after the pending events, so that the layout of the newly shown window has settled
    // and later growth can be put down to the answer.
    const int width = planner->width();
    Choose(planner, QStringLiteral("amount of line 2: ON 5 CAP = 1"));
    // Turn 3 comes before the delivery on turn 5, so no amount on that line can help to meet the
    // goal, which brings up the long answer.
    In<QSpinBox>(planner, "PlannerGoalTurn")->setValue(3);
    Run(planner, "PlannerSeek");
    auto* answer = In<QLabel>(planner, "PlannerAnswer");
    ASSERT_TRUE(answer->text().startsWith(QStringLiteral("No value")))
        << answer->text().toStdString();
    QApplication::processEvents();
    EXPECT_EQ(planner->width(), width);
    // The width alone could stay the same while the layout already asks for more; the minimum hint
    // shows that the long text doesn't push it out.
    EXPECT_LE(planner->minimumSizeHint().width(), width);
    EXPECT_TRUE(planner->rect().contains(In<QPushButton>(planner, "PlannerUse")->geometry()));
}

TEST_F(PlannerTest, SeekOnAStartingValueWritesTheFieldInTheLocalesNotation) {
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    Choose(planner, QStringLiteral("field CAP"));
    EXPECT_TRUE(In<QLineEdit>(planner, "PlannerMax")->isEnabled());
    In<QSpinBox>(planner, "PlannerGoalTurn")->setValue(40);
    Run(planner, "PlannerSeek");
    QTest::mouseClick(In<QPushButton>(planner, "PlannerUse"), Qt::LeftButton);
    const std::string separator(1, CurrentSession().Sys.DecimalSeparator());
    const std::string field = Form().EditCAP().Text();
    // Guards the subtractions below: with fewer than three characters, size() - 3 would wrap
    // around to a huge unsigned number. More than three also leaves at least one digit before the
    // separator.
    ASSERT_GT(field.size(), 3u);
    // The amount has two decimals, so the separator is third from the end: in "12,34" it is at
    // index 5 - 3 = 2.
    EXPECT_EQ(field.substr(field.size() - 3, 1), separator) << field;
    // The planner's answer has a point whatever the locale, so the field is rebuilt with one
    // before comparing: "12,34" becomes "12" + "." + "34". Only as many characters of the answer
    // are taken as the field has, since more text may follow the number.
    EXPECT_EQ(In<QLabel>(planner, "PlannerAnswer")->text().left(int(field.size())).toStdString(),
              field.substr(0, field.size() - 3) + "." + field.substr(field.size() - 2));
    const int last = CalculatedLastTurn();
    EXPECT_GT(last, 0);
    EXPECT_LE(last, 40);
}

TEST_F(PlannerTest, WhatIfTableSortsAndCopiesAsTabSeparatedText) {
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    Choose(planner, QStringLiteral("amount of line 2: ON 5 CAP = 1"));
    In<QLineEdit>(planner, "PlannerFrom")->setText(QStringLiteral("0"));
    In<QLineEdit>(planner, "PlannerTo")->setText(QStringLiteral("300"));
    In<QLineEdit>(planner, "PlannerStep")->setText(QStringLiteral("100"));
    In<QSpinBox>(planner, "PlannerAtTurn")->setValue(20);
    Run(planner, "PlannerWhatIf");
    auto* table = In<QTableWidget>(planner, "PlannerTable");
    // From 0 to 300 in steps of 100, both ends included: 0, 100, 200 and 300.
    ASSERT_EQ(table->rowCount(), 4);
    // Sorted by the last turn, the most capital comes first.
    table->sortItems(1, Qt::AscendingOrder);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("300.00"));
    planner->activateWindow();
    // Emptied first, so that text left over from earlier can't pass for the copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(planner, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    // One header line and four rows make five; a final line break would add an empty sixth.
    ASSERT_GE(lines.size(), 5);
    // The turn in the last column names comes from PlannerAtTurn, set to 20 above.
    EXPECT_EQ(lines[0],
              QStringLiteral("value\tlast_turn\tcomplete\tpop\tcol\tind\tcap\tpop_at_20"
                             "\tcol_at_20\tind_at_20\tcap_at_20\tnote"));
    // The copy follows the order on the screen: after the sort the row of 300.00 comes straight
    // after the header, though it was the last value of the range.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("300.00\t"))) << lines[1].toStdString();
}

TEST_F(PlannerTest, BestTurnOfANewSwitchIsUsedAsANewLine) {
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    Choose(planner, QStringLiteral("turn of a new line ON t CAP = NOT"));
    Run(planner, "PlannerBestTurn");
    // A run from start turn 0 plays turns 1 to 301, just as one from 23 plays 24 to 324, so there
    // are 301 turns to try.
    EXPECT_EQ(In<QTableWidget>(planner, "PlannerTable")->rowCount(), 301);
    QTest::mouseClick(In<QPushButton>(planner, "PlannerUse"), Qt::LeftButton);
    // The script had two lines, so the new one is appended at index 2 and replaces nothing.
    ASSERT_EQ(Form().Memo2().Count(), 3u);
    // The turn between "ON " and " CAP = NOT" is left open; the test is about the form of the
    // line, not about which turn wins.
    EXPECT_EQ(Form().Memo2().Line(2).rfind("ON ", 0), 0u);
    EXPECT_NE(Form().Memo2().Line(2).find(" CAP = NOT"), std::string::npos);
}

// An answer belongs to the inputs it was found for: after any change of them (a field, the
// script, the start turn, the switch) "Use it" refuses with a word, and F7 clears the table.
TEST_F(PlannerTest, AnAnswerOfOtherInputsIsNeverUsed) {
    // Lambdas without captures convert to plain function pointers, so each case is a name for the
    // trace and one change to the form.
    const struct {
        const char* name;
        void (*change)(MainForm&);
    } cases[] = {
        {"Field", [](MainForm& f) { f.EditPop().SetText("900"); }},
        {"Script", [](MainForm& f) { f.Memo2().SetLine(0, "* another plan"); }},
        {"StartTurn", [](MainForm& f) { f.SETurn().SetText("4"); }},
        {"Terraforming", [](MainForm& f) { f.CheckBox1().SetChecked(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the change of the previous round, so that each case differs from the searched
        // inputs in one thing.
        FillInputs();
        PlannerWindow* planner = OpenPlanner();
        ASSERT_NE(planner, nullptr);
        Choose(planner, QStringLiteral("turn of a new line ON t CAP = NOT"));
        Run(planner, "PlannerBestTurn");
        auto* use = In<QPushButton>(planner, "PlannerUse");
        ASSERT_TRUE(use->isEnabled());
        c.change(Form());
        // Taken after the change, because the "Script" case edits the script itself; what is
        // compared is the effect of the click alone.
        const std::vector<std::string> script = Form().Memo2().Lines();
        QTest::mouseClick(use, Qt::LeftButton);
        EXPECT_EQ(Form().Memo2().Lines(), script);
        EXPECT_FALSE(use->isEnabled());
        EXPECT_EQ(In<QLabel>(planner, "PlannerAnswer")->text().toStdString(),
                  "Not used: the inputs have changed since the answer was found. Search again.");
        EXPECT_EQ(In<QTableWidget>(planner, "PlannerTable")->rowCount(), 0);
    }
    // Reopened after a change, the window shows no answer of the old inputs.
    FillInputs();
    // The fixture's inputs are back, so this search gives an answer that is valid until EditRes is
    // changed below.
    PlannerWindow* planner = OpenPlanner();
    Choose(planner, QStringLiteral("turn of a new line ON t CAP = NOT"));
    Run(planner, "PlannerBestTurn");
    Form().EditRes().SetText("1");
    window_->activateWindow();
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // The planner was not closed in between, so OpenPlanner's own checks would pass even if F7 had
    // done nothing. The emptied table, the disabled button and the new message are what show that
    // F7 compared the inputs.
    planner = OpenPlanner();
    EXPECT_EQ(In<QTableWidget>(planner, "PlannerTable")->rowCount(), 0);
    EXPECT_FALSE(In<QPushButton>(planner, "PlannerUse")->isEnabled());
    EXPECT_EQ(In<QLabel>(planner, "PlannerAnswer")->text().toStdString(),
              "The inputs have changed since the last answer: search again.");
}

// The choice of a line follows the line when lines are added above it, and is cleared with a
// word when the line is gone.
TEST_F(PlannerTest, TheChosenLineFollowsItsLine) {
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    Choose(planner, QStringLiteral("amount of line 2: ON 5 CAP = 1"));
    In<QSpinBox>(planner, "PlannerGoalTurn")->setValue(40);
    // A line is put in above the chosen one, and the planner is not told: RefreshTargets isn't
    // called here, so the click in Run has to find the line again.
    Form().Memo2().SetLines({"* capital for the planet", "ON 3 COL = 1", "ON 5 CAP = 1"});
    Run(planner, "PlannerSeek");
    auto* target = In<QComboBox>(planner, "PlannerTarget");
    EXPECT_EQ(target->currentText().toStdString(), "amount of line 3: ON 5 CAP = 1");
    EXPECT_TRUE(In<QLabel>(planner, "PlannerAnswer")->text().startsWith(QStringLiteral("87.42")))
        << In<QLabel>(planner, "PlannerAnswer")->text().toStdString();
    QTest::mouseClick(In<QPushButton>(planner, "PlannerUse"), Qt::LeftButton);
    EXPECT_EQ(Form().Memo2().Lines(), (std::vector<std::string>{"* capital for the planet",
                                                                "ON 3 COL = 1",
                                                                "ON 5 CAP = 87.42"}));
    // Of two equal lines, the second stays the second.
    Form().Memo2().SetLines({"ON 3 COL = 1", "* a note", "ON 3 COL = 1"});
    planner->RefreshTargets();
    Choose(planner, QStringLiteral("amount of line 3: ON 3 COL = 1"));
    Form().Memo2().SetLines({"* new", "ON 3 COL = 1", "* a note", "ON 3 COL = 1"});
    EXPECT_TRUE(planner->RefreshTargets());
    EXPECT_EQ(target->currentText().toStdString(), "amount of line 4: ON 3 COL = 1");

    Form().Memo2().SetLines({"* capital for the planet"});
    // Clicked directly rather than through Run, which would fail waiting for a search that doesn't
    // start.
    QTest::mouseClick(In<QPushButton>(planner, "PlannerSeek"), Qt::LeftButton);
    EXPECT_EQ(target->currentIndex(), -1);
    EXPECT_EQ(In<QLabel>(planner, "PlannerAnswer")->text().toStdString(),
              "Line 4 (ON 3 COL = 1) is no longer in the script: choose the number again.");
    // Until a number is chosen again, nothing is searched.
    QSignalSpy finished(planner, &PlannerWindow::SearchFinished);
    QTest::mouseClick(In<QPushButton>(planner, "PlannerSeek"), Qt::LeftButton);
    EXPECT_EQ(target->currentIndex(), -1);
    EXPECT_EQ(In<QLabel>(planner, "PlannerAnswer")->text().toStdString(),
              "Choose the number first.");
    // A short wait for a signal that must not come; 200 ms is the time this check costs on every
    // passing run.
    EXPECT_FALSE(finished.wait(200));
    // The lost choice doesn't block the planner: after a new choice the same button searches
    // again.
    Choose(planner, QStringLiteral("field CAP"));
    Run(planner, "PlannerSeek");
}

// A new line goes on the turn after the start turn by default; on a turn no run plays the
// answer says that the line never acts.
TEST_F(PlannerTest, ANewLineIsForATurnThatActs) {
    // Set before the planner is opened, since the default of PlannerNewTurn is taken from it: 23 +
    // 1 = 24.
    Form().SETurn().SetText("23");
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    auto* newTurn = In<QSpinBox>(planner, "PlannerNewTurn");
    EXPECT_EQ(newTurn->value(), 24);
    Choose(planner, QStringLiteral("new line ON t CAP = x"));
    In<QSpinBox>(planner, "PlannerGoalTurn")->setValue(80);
    // Turn 1 lies before the first turn played, 24, so the delivery has no effect whatever its
    // amount. The search still runs to its end, and the remark is added to its answer as a last
    // line.
    newTurn->setValue(1);
    Run(planner, "PlannerSeek");
    EXPECT_TRUE(In<QLabel>(planner, "PlannerAnswer")
                    ->text()
                    .endsWith(QStringLiteral(
                        "\na delivery on turn 1 never acts: a run plays the turns 24 to 324.")))
        << In<QLabel>(planner, "PlannerAnswer")->text().toStdString();
    // Turn 30 is within 24 to 324, so the same search must come without the remark.
    newTurn->setValue(30);
    Run(planner, "PlannerSeek");
    EXPECT_FALSE(In<QLabel>(planner, "PlannerAnswer")->text().contains(QStringLiteral("never")));
}

TEST_F(PlannerTest, AWhatIfFinerThanACentIsRefused) {
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    Choose(planner, QStringLiteral("field Res"));
    // The first two cases have a step or a start that isn't a whole number of cents. The third is
    // far above the limit of 10000000000000.00, and its message shows the number as 1e+20, not as
    // it was typed.
    const struct {
        const char* from;
        const char* step;
        const char* answer;
    } cases[] = {
        {"0", "0.002", "step 0.002 is finer than a cent (0.01)."},
        {"0.005", "0.01", "from 0.005 is finer than a cent (0.01)."},
        {"1e20", "1", "from 1e+20 is beyond what the planner counts (at most "
                      "10000000000000.00)."},
    };
    for (const auto& c : cases) {
        In<QLineEdit>(planner, "PlannerFrom")->setText(QString::fromLatin1(c.from));
        // The end equals the start, so the range is a single value and can't be the reason for a
        // refusal.
        In<QLineEdit>(planner, "PlannerTo")->setText(QString::fromLatin1(c.from));
        In<QLineEdit>(planner, "PlannerStep")->setText(QString::fromLatin1(c.step));
        // The refusal is in the label as soon as the click returns; there is no search to wait
        // for.
        QTest::mouseClick(In<QPushButton>(planner, "PlannerWhatIf"), Qt::LeftButton);
        EXPECT_EQ(In<QLabel>(planner, "PlannerAnswer")->text().toStdString(), c.answer);
        EXPECT_EQ(In<QTableWidget>(planner, "PlannerTable")->rowCount(), 0);
    }
}

// The best turn's chart draws the CAP of the end of each run, over whole turns; its answer
// says when the switch changes nothing on the best turn.
TEST_F(PlannerTest, TheBestTurnsChartAndAnswer) {
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    Choose(planner, QStringLiteral("turn of a new line ON t CAP = NOT"));
    Run(planner, "PlannerBestTurn");
    auto* chart = planner->findChild<PlannerChart*>(QStringLiteral("PlannerChart"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Caption().toStdString(), "turn → last turn, CAP at the end");
    // For turns the scale shows whole numbers; the same 24 reads "24.00" once the chart shows
    // amounts, as checked at the end.
    EXPECT_EQ(chart->ValueLabel(24).toStdString(), "24");
    // The same plan as FillInputs enters, built by hand; the script is read from the form.
    PlanInputs inputs;
    inputs.Size = 1000;
    inputs.Res = 0.05;
    inputs.Pop = 1000;
    inputs.Script = Form().Memo2().Lines();
    PlanTarget target;
    target.What = PlanTarget::Kind::NewSwitch;
    // The search is called directly, without the window, so the label is compared with a result
    // that didn't pass through it. Neither the turn nor the remark is fixed in the test.
    const TurnTableResult table = BestTurn(inputs, target);
    ASSERT_TRUE(table.Best);
    EXPECT_EQ(In<QLabel>(planner, "PlannerAnswer")->text().toStdString(),
              "Best turn: " + std::to_string(*table.Best) +
                  (table.BestNeverActs
                       ? " — the switch changes nothing there: the planet completes as early "
                         "without it."
                       : ""));

    // The same chart object is used again for the what-if, so its caption and number format must
    // both change from turns to amounts.
    Choose(planner, QStringLiteral("amount of line 2: ON 5 CAP = 1"));
    In<QLineEdit>(planner, "PlannerFrom")->setText(QStringLiteral("0"));
    In<QLineEdit>(planner, "PlannerTo")->setText(QStringLiteral("300"));
    In<QLineEdit>(planner, "PlannerStep")->setText(QStringLiteral("100"));
    In<QSpinBox>(planner, "PlannerAtTurn")->setValue(20);
    Run(planner, "PlannerWhatIf");
    EXPECT_EQ(chart->Caption().toStdString(), "value → last turn, CAP at turn 20");
    EXPECT_EQ(chart->ValueLabel(24).toStdString(), "24.00");
}

// A search that found no value and did not try every cent says so.
TEST_F(PlannerTest, ANoValueAnswerSaysThatNotEveryCentWasTried) {
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    Choose(planner, QStringLiteral("amount of line 2: ON 5 CAP = 1"));
    // Turn 3 is before the delivery on turn 5, so the goal can't be met by any amount.
    In<QSpinBox>(planner, "PlannerGoalTurn")->setValue(3);
    // Up to 900.00 there are 90001 amounts to the cent, and the answer has to admit that some were
    // skipped.
    In<QLineEdit>(planner, "PlannerMax")->setText(QStringLiteral("900"));
    Run(planner, "PlannerSeek");
    const std::string answer = In<QLabel>(planner, "PlannerAnswer")->text().toStdString();
    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // prefix.
    EXPECT_EQ(answer.rfind("No value in the range meets the goal; the best reached: ", 0), 0u)
        << answer;
    // The remark starts on a line of its own. Without a line break in the answer, find gives npos
    // and substr throws, which fails the test as well.
    EXPECT_EQ(answer.substr(answer.find('\n')).rfind("\nNot exhaustive: ", 0), 0u) << answer;
    const std::string tail = " values from 0.00 to 900.00 were tried, not every cent";
    ASSERT_GT(answer.size(), tail.size());
    // The beginning and the end of the remark are checked; the count of values tried, between
    // them, is left open.
    EXPECT_EQ(answer.substr(answer.size() - tail.size()), tail);
}

// The scales' labels fit beside the chart, however wide the numbers.
TEST_F(PlannerTest, TheChartsScalesAreNeverCut) {
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    auto* chart = planner->findChild<PlannerChart*>(QStringLiteral("PlannerChart"));
    ASSERT_NE(chart, nullptr);
    // The numbers are wide on both sides: 120000 for the left scale and 99972455.5, shown as
    // 99972456, for the right one.
    std::vector<PlannerChart::Point> points(2);
    points[0] = {0, 120000, true, 997245.12};
    points[1] = {100, 15, true, 99972455.5};
    chart->SetPoints(points, QStringLiteral("value"), false);
    const QFontMetrics metrics(chart->font());
    const QRectF area = chart->PlotArea();
    // The space to the right of the plot area must hold the widest label in the chart's own font;
    // the next line checks the same on the left.
    EXPECT_GE(chart->width() - area.right(), metrics.horizontalAdvance(QStringLiteral("99972456")));
    EXPECT_GE(area.left(), metrics.horizontalAdvance(QStringLiteral("120000")));
}

}  // namespace
}  // namespace kvorn
