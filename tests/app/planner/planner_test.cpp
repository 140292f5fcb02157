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

#include "planner/planner_window.h"
#include "simulation/result_table_reader.h"
#include "window_fixture.h"

namespace kvorn {
namespace {

class PlannerTest : public test::WindowTest {
  protected:
    // Size 1000, Res 0.05, Pop 1000: industry costs 25 a unit, and the planet completes on
    // turn 47 with the script's one capital on turn 5.
    void SetUp() override {
        test::WindowTest::SetUp();
        Form().EditSize().SetText("1000");
        Form().EditRes().SetText(std::string("0") + CurrentSession().Sys.DecimalSeparator() + "05");
        Form().EditPop().SetText("1000");
        Form().EditCOL().SetText("0");
        Form().EditIND().SetText("0");
        Form().EditCAP().SetText("0");
        Form().SETurn().SetText("0");
        Form().Memo2().SetLines({"* capital for the planet", "ON 5 CAP = 1"});
    }

    PlannerWindow* OpenPlanner() {
        QTest::keyClick(window_.get(), Qt::Key_F7);
        PlannerWindow* planner = window_->Planner();
        EXPECT_NE(planner, nullptr);
        if (planner) {
            EXPECT_TRUE(planner->isVisible());
        }
        return planner;
    }

    template <class T>
    T* In(PlannerWindow* planner, const char* name) {
        T* widget = planner->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void Choose(PlannerWindow* planner, const QString& text) {
        auto* target = In<QComboBox>(planner, "PlannerTarget");
        const int index = target->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        target->setCurrentIndex(index);
    }

    void Run(PlannerWindow* planner, const char* button) {
        QSignalSpy finished(planner, &PlannerWindow::SearchFinished);
        QTest::mouseClick(In<QPushButton>(planner, button), Qt::LeftButton);
        ASSERT_TRUE(finished.wait(20000));
    }

    // The last turn of the table that F9 calculates now.
    int CalculatedLastTurn() {
        window_->activateWindow();
        QApplication::setActiveWindow(window_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        QTest::keyClick(window_.get(), Qt::Key_F9);
        const ResultTable table = ReadResultTable(Form().Memo1().Lines());
        return table.Rows.empty() ? -1 : static_cast<int>(table.Rows.back().Turn.Value);
    }
};

TEST_F(PlannerTest, SeekCompleteByTurnThenUseItWritesTheAmountThatF9Confirms) {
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
    auto* use = In<QPushButton>(planner, "PlannerUse");
    ASSERT_TRUE(use->isEnabled());
    QTest::mouseClick(use, Qt::LeftButton);
    EXPECT_EQ(Form().Memo2().Line(1), "ON 5 CAP = 87.42");
    const int last = CalculatedLastTurn();
    EXPECT_GT(last, 0);
    EXPECT_LE(last, 40);
    Form().Memo2().SetLine(1, "ON 5 CAP = 87.41");
    EXPECT_GT(CalculatedLastTurn(), 40);
}

// A long answer (no value meets the goal, with the best reached) wraps inside the window: the
// window keeps its width, and "Use it" stays in it.
TEST_F(PlannerTest, ALongAnswerKeepsTheWindowsWidth) {
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    QApplication::processEvents();
    const int width = planner->width();
    Choose(planner, QStringLiteral("amount of line 2: ON 5 CAP = 1"));
    In<QSpinBox>(planner, "PlannerGoalTurn")->setValue(3);
    Run(planner, "PlannerSeek");
    auto* answer = In<QLabel>(planner, "PlannerAnswer");
    ASSERT_TRUE(answer->text().startsWith(QStringLiteral("No value")))
        << answer->text().toStdString();
    QApplication::processEvents();
    EXPECT_EQ(planner->width(), width);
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
    ASSERT_GT(field.size(), 3u);
    EXPECT_EQ(field.substr(field.size() - 3, 1), separator) << field;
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
    ASSERT_EQ(table->rowCount(), 4);
    // Sorted by the last turn, the most capital comes first.
    table->sortItems(1, Qt::AscendingOrder);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("300.00"));
    planner->activateWindow();
    QApplication::clipboard()->clear();
    QTest::keyClick(planner, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0],
              QStringLiteral("value\tlast_turn\tcomplete\tpop\tcol\tind\tcap\tpop_at_T\tcol_at_T"
                             "\tind_at_T\tcap_at_T\tnote"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("300.00\t"))) << lines[1].toStdString();
}

TEST_F(PlannerTest, BestTurnOfANewSwitchIsUsedAsANewLine) {
    PlannerWindow* planner = OpenPlanner();
    ASSERT_NE(planner, nullptr);
    Choose(planner, QStringLiteral("turn of a new line ON t CAP = NOT"));
    Run(planner, "PlannerBestTurn");
    EXPECT_EQ(In<QTableWidget>(planner, "PlannerTable")->rowCount(), 301);
    QTest::mouseClick(In<QPushButton>(planner, "PlannerUse"), Qt::LeftButton);
    ASSERT_EQ(Form().Memo2().Count(), 3u);
    EXPECT_EQ(Form().Memo2().Line(2).rfind("ON ", 0), 0u);
    EXPECT_NE(Form().Memo2().Line(2).find(" CAP = NOT"), std::string::npos);
}

}  // namespace
}  // namespace kvorn
