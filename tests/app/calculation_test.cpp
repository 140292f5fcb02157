#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "test_session.h"
#include "platform/file_system.h"
#include "variants/saved_calculation.h"
#include "variants/variant_store.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

using Lines = std::vector<std::string>;

struct Inputs {
    std::string size, res, pop, col, ind, cap;
    bool terraforming;
    Lines script;
};

void Apply(MainForm& form, const Inputs& in) {
    form.Edit2().SetText("game1");
    form.EditNameP().SetText("None");
    form.SETurn().SetValue(0);
    form.SEVar().SetValue(1);
    form.SEPlanet().SetValue(0);
    form.EditSize().SetText(in.size);
    form.EditRes().SetText(in.res);
    form.EditPop().SetText(in.pop);
    form.EditCOL().SetText(in.col);
    form.EditIND().SetText(in.ind);
    form.EditCAP().SetText(in.cap);
    form.CheckBox1().SetChecked(in.terraforming);
    form.Memo2().SetLines(in.script);
}

// Everything but the first line, which holds the time of the run.
Lines WithoutDate(const Lines& lines) { return Lines(lines.begin() + 1, lines.end()); }

struct TableCase {
    std::string name;
    Inputs inputs;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class CalculationThroughWindow : public WindowTest,
                                 public ::testing::WithParamInterface<TableCase> {};

// The window's table is the one the same handler writes into the in-memory form: the
// widgets add nothing and lose nothing on the way.
TEST_P(CalculationThroughWindow, FillsMemo1WithTheTable) {
    const Inputs& in = GetParam().inputs;
    TestSession reference;
    TempDir referenceHome;
    reference.session.State.HomeDir = referenceHome.Dir();
    Apply(reference.form, in);
    SpeedButton1Click(reference.session);

    Apply(Form(), in);
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);

    EXPECT_TRUE(closer_.Messages.empty());
    const Lines shown = Form().Memo1().Lines();
    ASSERT_GT(shown.size(), 10u);
    EXPECT_EQ(shown[0].rfind("Date : ", 0), 0u);
    EXPECT_EQ(WithoutDate(shown), WithoutDate(reference.form.Memo1().Lines()));
    EXPECT_EQ(Form().Memo2().Lines(), reference.form.Memo2().Lines());
    EXPECT_EQ(Form().Label10().Text(), reference.form.Label10().Text());
    // The widget shows exactly these lines.
    QStringList widgetLines = Find<QPlainTextEdit>("Memo1")->toPlainText().split(QLatin1Char('\n'));
    widgetLines.pop_back();
    EXPECT_EQ(widgetLines.size(), static_cast<qsizetype>(shown.size()));
    EXPECT_TRUE(std::filesystem::exists(home_.Path() / "Result.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculationThroughWindow,
    ::testing::Values(
        TableCase{"GrowthWithDeliveries",
                  {"1000",
                   "10",
                   "100",
                   "0",
                   "0",
                   "0",
                   false,
                   {"ON 1 COL = 2.5", "ON 3 CAP = 10.1", "ON 5 CAP = NOT", "ON 7 TF = NOT"}}},
        TableCase{"TerraformingWithFaultyLine",
                  {"500",
                   "5",
                   "500",
                   "3",
                   "100",
                   "0",
                   true,
                   {"ON 2 COL = 1", "ON x COL = 1", "ON 4 TF = NOT"}}},
        TableCase{"RunOfThreeHundredTurns", {"1000", "10", "0", "0", "0", "0", false, {}}}),
    [](const auto& info) { return info.param.name; });

class CalculationTest : public WindowTest {
  protected:
    static Inputs RunInputs() {
        return {"1000", "10", "100", "0", "0", "0", false, {"ON 2 COL = 1"}};
    }

    // Runs `during` between two turns of a calculation started with SpeedButton1.
    void CalculateWhile(std::function<void()> during) {
        Apply(Form(), RunInputs());
        QTimer::singleShot(0, window_.get(), std::move(during));
        QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    }

    // The window's command that `keys` trigger.
    QAction* Command(const QKeySequence& keys) {
        for (QAction* command : window_->actions()) {
            if (command->shortcut() == keys) return command;
        }
        ADD_FAILURE() << keys.toString().toStdString();
        return nullptr;
    }
};

// During a run the commands that would interleave with it are disabled, and refused even
// when their signal arrives regardless; after the run they work again.
TEST_F(CalculationTest, CommandsDuringARunDoNotInterleave) {
    const Lines note = Form().MemoNote().Lines();
    const std::string variant = Form().SEVar().Text();
    bool ran = false;
    CalculateWhile([&] {
        ran = true;
        EXPECT_TRUE(CurrentSession().State.RunInProgress);
        for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                                 "SpeedButton5", "SpeedButtonNew", "BitBtn1"}) {
            EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;
        }
        // What only reads stays at hand.
        for (const char* name : {"SpeedButton6", "SpeedButton7", "SpeedButton8"}) {
            EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
        }
        for (const char* name : {"N2", "N3", "N4"}) {
            EXPECT_FALSE(Find<QAction>(name)->isEnabled()) << name;
        }
        QTest::keyClick(window_.get(), Qt::Key_F9);
        QTest::keyClick(window_.get(), Qt::Key_F1);
        QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
        QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);
        Find<QAction>("N4")->trigger();
        // Past the disabled controls: the window itself refuses.
        emit Command(QKeySequence(Qt::Key_F9))->triggered();
        emit Command(QKeySequence(Qt::Key_F1))->triggered();
        emit Command(QKeySequence(Qt::CTRL | Qt::Key_O))->triggered();
        emit Command(QKeySequence(Qt::CTRL | Qt::Key_N))->triggered();
        emit Find<QPushButton>("BitBtn1")->clicked();
        emit Find<QAction>("N4")->triggered();
    });
    ASSERT_TRUE(ran);
    EXPECT_FALSE(CurrentSession().State.RunInProgress);
    EXPECT_TRUE(closer_.Messages.empty());
    EXPECT_TRUE(closer_.Dialogs.empty());
    EXPECT_EQ(Form().MemoNote().Lines(), note);
    EXPECT_EQ(Form().SEVar().Text(), variant);
    // One table, not two run into each other: exactly one heading block.
    const Lines table = Form().Memo1().Lines();
    EXPECT_EQ(std::count_if(table.begin(), table.end(),
                            [](const std::string& l) { return l.rfind("Date : ", 0) == 0; }),
              1);
    for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                             "SpeedButton5", "SpeedButtonNew", "BitBtn1"}) {
        EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
    }
    Find<QAction>("N4")->trigger();
    EXPECT_GT(Form().MemoNote().Count(), note.size());
}

// Fields may be edited between two turns; Edit2Exit runs there as anywhere.
TEST_F(CalculationTest, FieldsCanBeLeftDuringARun) {
    CalculateWhile([&] {
        auto* pop = Find<QLineEdit>("EditPop");
        pop->setFocus();
        pop->clear();
        QTest::keyClick(pop, Qt::Key_Tab);
        EXPECT_EQ(pop->text(), QStringLiteral("0"));
    });
    EXPECT_TRUE(closer_.Messages.empty());
}

// Memo1 is the player's to edit, also between two turns: emptied there, the table goes on
// with the rows still to come and the run ends as always, closing rule, footer and files.
TEST_F(CalculationTest, TableEmptiedDuringARunIsFinishedAfterIt) {
    TestSession reference;
    TempDir referenceHome;
    reference.session.State.HomeDir = referenceHome.Dir();
    Apply(reference.form, RunInputs());
    SpeedButton1Click(reference.session);
    const Lines full = reference.form.Memo1().Lines();
    // The event pass that empties the table comes before the first turn is played.
    const auto firstTurn = std::find_if(full.begin(), full.end(), [](const std::string& line) {
        return line.rfind("   1 ", 0) == 0;
    });
    ASSERT_NE(firstTurn, full.end());

    CalculateWhile([&] {
        auto* memo = Find<QPlainTextEdit>("Memo1");
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Delete);
        EXPECT_TRUE(memo->toPlainText().isEmpty());
    });
    EXPECT_TRUE(closer_.Messages.empty());
    EXPECT_FALSE(CurrentSession().State.RunInProgress);
    EXPECT_EQ(Form().Memo1().Lines(), Lines(firstTurn, full.end()));
    // Saved as it stands.
    EXPECT_EQ(ReadFileBytes(home_.Path() / "Result.txt").rfind(*firstTurn, 0), 0u);
}

// Closing during a run waits for its end; only then are the files saved.
TEST_F(CalculationTest, ClosingDuringARunTakesEffectAfterIt) {
    const auto ini = home_.Path() / "Kvorn_1.ini";
    bool stillOpen = false;
    CalculateWhile([&] {
        window_->close();
        stillOpen = window_->isVisible();
        EXPECT_FALSE(std::filesystem::exists(ini));
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(window_->isVisible());
    const Lines table = Form().Memo1().Lines();
    ASSERT_FALSE(table.empty());
    EXPECT_NE(ReadFileBytes(ini).find("QuitFromPrg"), std::string::npos);
    EXPECT_TRUE(closer_.Messages.empty());
}

// The general error report: the error's text in a box, and the window goes on working.
TEST_F(CalculationTest, ErrorOfAHandlerIsShownAndTheProgramGoesOn) {
    const Lines before = Form().Memo1().Lines();
    Find<QLineEdit>("EditSize")->setText(QStringLiteral("abc"));
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(closer_.Messages[0], QStringLiteral("'abc' is not a valid floating point value"));
    EXPECT_EQ(Form().Memo1().Lines(), before);
    EXPECT_TRUE(Find<QWidget>("SpeedButton1")->isEnabled());

    Find<QLineEdit>("EditSize")->setText(QStringLiteral("1000"));
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    EXPECT_EQ(closer_.Messages.size(), 1u);
    EXPECT_GT(Form().Memo1().Count(), before.size());
}

// A write that fails at exit is reported, and the window closes all the same.
TEST_F(CalculationTest, FailedSaveAtExitIsReportedAndTheWindowCloses) {
    std::filesystem::remove_all(home_.Path());
    window_->close();
    EXPECT_FALSE(window_->isVisible());
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_TRUE(closer_.Messages[0].contains(QString::fromStdString(home_.Dir())))
        << closer_.Messages[0].toStdString();
}

#ifndef _WIN32
// A home whose lock's name holds something else than a lock file (a directory): every
// calculation saves there all the same, and the window says so once in the run. (Windows
// locks a directory with a named mutex, which no file in it can stand in the way of.)
TEST_F(CalculationTest, AHomeThatCannotBeLockedIsSavedAndSaidOnce) {
    std::filesystem::create_directory(home_.Path() / DirectoryLock::FileName());
    Apply(Form(), RunInputs());
    for (int run = 0; run < 2; ++run) {
        QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    }
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(closer_.Messages[0].toStdString(), home_.Path().string() + UnlockedDirectoryText());
    EXPECT_NE(ReadFileBytes(home_.Path() / "Result.txt").find("The End."), std::string::npos);
}
#endif

}  // namespace
}  // namespace kvorn::test
