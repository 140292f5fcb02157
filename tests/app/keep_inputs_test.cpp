// Nothing typed is lost: opening another variant from the comparison or the variant dialog
// asks first when the inputs have changed since they were loaded or calculated, and each
// answer does what it says; Ctrl+N takes the next free variant number and writes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <ostream>
#include <map>
#include <string>
#include <vector>

#include "comparison/comparison_window.h"
#include "comparison_wait.h"
#include "dialogs/variant_dialog.h"
#include "golden_tree.h"
#include "text/str.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

using Column = ComparisonWindow::Column;

// The summary fixture's complete and turn-limit variants as Var1 (autosave on) and Var2 of
// the planet, Var1 open in the window and the comparison shown.
class KeepInputsTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        const std::string data = std::string(KVORN_TEST_DATA) + "/cli/summary/variants/";
        CopyTree(data + "complete", original_.Path());
        std::string ini = ReadFileBytes(original_.Path() / "Kvorn_1.ini");
        ini.replace(ini.find("YesSaveInfoInSubDir=0"), 21, "YesSaveInfoInSubDir=1");
        WriteFileBytes(original_.Path() / "Kvorn_1.ini", ini);
        CopyTree(original_.Path(), planet() / "Var1");
        CopyTree(data + "turn_limit", planet() / "Var2");
        Form().Edit2().SetText("velmora_17");
        Form().SEPlanet().SetValue(12);
        window_->RememberInputs();

        QTest::mouseClick(Find<QToolButton>("SpeedButton7"), Qt::LeftButton);
        comparison_ = window_->Comparison();
        ASSERT_NE(comparison_, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(comparison_));
        DoubleClick("Var1");
        ASSERT_EQ(CurrentSession().State.VariantDir, Var1Dir());
        ASSERT_TRUE(closer_.Messages.empty()) << "unchanged inputs open without a question";
    }

    fs::path planet() const { return home_.Path() / "!velmora_17" / "#12"; }

    // The files under `dir` once the comparison that follows every command has read the
    // variants again: while it reads one, its lock file lies beside the variant's files.
    std::map<std::string, std::string> Settled(const fs::path& dir) {
        EXPECT_TRUE(WaitForComparison(comparison_));
        return ReadTree(dir);
    }
    fs::path Var1Dir() const { return AsDirectory(planet() / "Var1"); }
    static fs::path AsDirectory(const fs::path& dir) { return dir.string() + "/"; }

    void DoubleClick(const char* name) {
        QTreeWidget* list = comparison_->List();
        QTreeWidgetItem* item = nullptr;
        // The list is read again after every command.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->text(Column::DirectoryColumn) == QLatin1String(name)) {
                    item = list->topLevelItem(i);
                }
            }
            return item != nullptr;
        }));
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    // A line added at the end of the script, as the player types it.
    void TypeScriptLine() {
        window_->activateWindow();
        QPlainTextEdit* script = Find<QPlainTextEdit>("Memo2");
        script->setFocus();
        script->moveCursor(QTextCursor::End);
        QTest::keyClick(script, Qt::Key_Return);
        QTest::keyClicks(script, QStringLiteral("ON 3 COL = 5"));
    }

    // The variant's files with the clock's texts taken out: the time of the save is the
    // only thing two saves of the same inputs may differ in.
    static std::map<std::string, std::string> Timeless(std::map<std::string, std::string> tree) {
        for (auto& [name, bytes] : tree) {
            std::string out;
            for (const std::string& line : SplitLines(bytes)) {
                if (line.rfind("Date : ", 0) == 0) {
                    out += "Date : \r\n";
                } else if (line.rfind("DateOfCalc=", 0) == 0) {
                    out += "DateOfCalc=\r\n";
                } else {
                    out += line + "\r\n";
                }
            }
            bytes = out;
        }
        return tree;
    }

    // The variant dialog (SpeedButton2) on `dir`, closed with its OK as the player would.
    void OpenInTheDialog(const fs::path& dir) {
        closer_.DialogActions.push_back([dir](QDialog* dialog) {
            auto* widget = qobject_cast<VariantDialogWidget*>(dialog);
            ASSERT_NE(widget, nullptr);
            widget->OpenDirectoryPath(dir);
            widget->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        QTest::mouseClick(Find<QToolButton>("SpeedButton2"), Qt::LeftButton);
        EXPECT_TRUE(closer_.DialogActions.empty());
    }

    TempDir original_;
    ComparisonWindow* comparison_ = nullptr;
};

TEST_F(KeepInputsTest, CalculateAndSaveStoresExactlyWhatCalculateStores) {
    // What the Calculate button stores for the edited script.
    TypeScriptLine();
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    const auto calculated = Timeless(Settled(planet() / "Var1"));
    ASSERT_NE(calculated.at("COL_CAP.txt").find("ON 3 COL = 5"), std::string::npos);
    ASSERT_TRUE(closer_.Messages.empty());

    // The same edit, then another variant opened: the answer stores it the same way.
    fs::remove_all(planet() / "Var1");
    CopyTree(original_.Path(), planet() / "Var1");
    DoubleClick("Var1");
    ASSERT_TRUE(closer_.Messages.empty());
    TypeScriptLine();
    closer_.Answers.push_back(QMessageBox::Save);
    DoubleClick("Var2");
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(Timeless(Settled(planet() / "Var1")), calculated);
    EXPECT_EQ(CurrentSession().State.VariantDir, AsDirectory(planet() / "Var2"));
    EXPECT_EQ(Form().SETurn().Text(), "40");
}

TEST_F(KeepInputsTest, DiscardOpensTheOtherVariantAndLeavesTheFilesAlone) {
    const auto before = Settled(planet());
    TypeScriptLine();
    closer_.Answers.push_back(QMessageBox::Discard);
    DoubleClick("Var2");
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(Settled(planet()), before);
    EXPECT_EQ(CurrentSession().State.VariantDir, AsDirectory(planet() / "Var2"));
    EXPECT_EQ(Form().Memo2().Lines(), std::vector<std::string>({"ON 45 COL = 20"}));

    // What was opened is unchanged: opening another one asks nothing.
    DoubleClick("Var1");
    EXPECT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(CurrentSession().State.VariantDir, Var1Dir());
}

TEST_F(KeepInputsTest, StayOpensNothingAndKeepsWhatWasTyped) {
    const auto before = Settled(home_.Path());
    const std::vector<std::string> loaded = Form().Memo2().Lines();
    TypeScriptLine();
    const std::vector<std::string> typed = Form().Memo2().Lines();
    closer_.Answers.push_back(QMessageBox::Cancel);
    DoubleClick("Var2");
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(Settled(home_.Path()), before);
    EXPECT_EQ(CurrentSession().State.VariantDir, Var1Dir());
    EXPECT_EQ(Form().Memo2().Lines(), typed);
    EXPECT_EQ(Form().SETurn().Text(), "0");

    // A field or a switch counts as much as the script.
    Form().Memo2().SetLines(loaded);
    Form().CheckBox1().SetChecked(false);
    closer_.Answers.push_back(QMessageBox::Cancel);
    DoubleClick("Var2");
    EXPECT_EQ(closer_.Messages.size(), 2u);
    EXPECT_EQ(CurrentSession().State.VariantDir, Var1Dir());
}

// Each input counts alone: a note or a planet name changed and nothing else asks too.
struct ChangeCase {
    const char* name;
    std::function<void(MainForm&)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class OneInputChanged : public KeepInputsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(OneInputChanged, AsksBeforeAnotherVariantIsOpened) {
    GetParam().change(Form());
    closer_.Answers.push_back(QMessageBox::Cancel);
    DoubleClick("Var2");
    EXPECT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(CurrentSession().State.VariantDir, Var1Dir());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, OneInputChanged,
    ::testing::Values(
        ChangeCase{"NoteAlone",
                   [](MainForm& f) {
                       std::vector<std::string> note = f.MemoNote().Lines();
                       note.push_back("ship 20 COL on turn 45");
                       f.MemoNote().SetLines(note);
                   }},
        ChangeCase{"PlanetNameAlone", [](MainForm& f) { f.EditNameP().SetText("Renamed"); }},
        ChangeCase{"PlanetNumberAlone", [](MainForm& f) { f.SEPlanet().SetValue(13); }},
        ChangeCase{"AutosaveAlone", [](MainForm& f) { f.CheckBox2().SetChecked(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Esc and the box's close box answer the question as "stay": nothing opens, nothing is
// written, and what was typed stays.
struct LeaveBoxCase {
    const char* name;
    std::function<void(QMessageBox*)> leave;
};

void PrintTo(const LeaveBoxCase& c, std::ostream* os) { *os << c.name; }

class QuestionLeftUnanswered : public KeepInputsTest,
                               public ::testing::WithParamInterface<LeaveBoxCase> {};

TEST_P(QuestionLeftUnanswered, MeansStay) {
    const auto before = Settled(planet());
    TypeScriptLine();
    const std::vector<std::string> typed = Form().Memo2().Lines();
    closer_.BoxActions.push_back(GetParam().leave);
    DoubleClick("Var2");
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_TRUE(closer_.BoxActions.empty());
    EXPECT_EQ(CurrentSession().State.VariantDir, Var1Dir());
    EXPECT_EQ(Form().Memo2().Lines(), typed);
    EXPECT_EQ(Settled(planet()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QuestionLeftUnanswered,
    ::testing::Values(LeaveBoxCase{"Escape",
                                   [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
                      LeaveBoxCase{"CloseBox", [](QMessageBox* box) { box->close(); }},
                      // Closed by no button at all (the box's owner going away).
                      LeaveBoxCase{"Rejected", [](QMessageBox* box) { box->reject(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A calculation that fails has stored nothing: the inputs still count as changed, and
// "calculate and save" whose calculation fails keeps the player where he is.
TEST_F(KeepInputsTest, AFailedCalculationKeepsTheInputsChanged) {
    Form().EditSize().SetText("abc");
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(closer_.Messages[0], QStringLiteral("'abc' is not a valid floating point value"));
    closer_.Answers.push_back(QMessageBox::Cancel);
    DoubleClick("Var2");
    EXPECT_EQ(closer_.Messages.size(), 2u);
    EXPECT_EQ(CurrentSession().State.VariantDir, Var1Dir());
}

TEST_F(KeepInputsTest, CalculateAndSaveThatFailsOpensNothing) {
    const auto before = Settled(planet());
    Form().EditSize().SetText("abc");
    closer_.Answers.push_back(QMessageBox::Save);
    DoubleClick("Var2");
    ASSERT_EQ(closer_.Messages.size(), 2u);
    EXPECT_EQ(closer_.Messages[1], QStringLiteral("'abc' is not a valid floating point value"));
    EXPECT_EQ(CurrentSession().State.VariantDir, Var1Dir());
    EXPECT_EQ(Form().EditSize().Text(), "abc");
    EXPECT_EQ(Settled(planet()), before);
}

// The dialog's OK on another variant asks as the comparison does, after the dialog has closed.
TEST_F(KeepInputsTest, TheVariantDialogsOkAsksBeforeOpeningAnother) {
    const std::vector<std::string> loaded = Form().Memo2().Lines();
    TypeScriptLine();
    const std::vector<std::string> typed = Form().Memo2().Lines();
    ASSERT_NE(typed, loaded);

    closer_.Answers.push_back(QMessageBox::Cancel);
    OpenInTheDialog(planet() / "Var2");
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(CurrentSession().State.VariantDir, Var1Dir());
    EXPECT_EQ(Form().Memo2().Lines(), typed);

    closer_.Answers.push_back(QMessageBox::Discard);
    OpenInTheDialog(planet() / "Var2");
    ASSERT_EQ(closer_.Messages.size(), 2u);
    EXPECT_EQ(closer_.Messages[1], closer_.Messages[0]);
    EXPECT_EQ(CurrentSession().State.VariantDir, AsDirectory(planet() / "Var2"));
    EXPECT_EQ(Form().Memo2().Lines(), std::vector<std::string>({"ON 45 COL = 20"}));

    // Opened unchanged, the next one opens without a question.
    OpenInTheDialog(planet() / "Var1");
    EXPECT_EQ(closer_.Messages.size(), 2u);
    EXPECT_EQ(CurrentSession().State.VariantDir, Var1Dir());
    EXPECT_EQ(closer_.Dialogs.size(), 3u);
}

TEST_F(KeepInputsTest, NewVariantTakesTheNextFreeNumberAndWritesNothing) {
    const auto before = Settled(home_.Path());
    Form().EditPop().SetText("1200");
    QTest::mouseClick(Find<QToolButton>("SpeedButtonNew"), Qt::LeftButton);
    EXPECT_EQ(Form().SEVar().Text(), "3");
    EXPECT_EQ(Form().EditPop().Text(), "1200");
    EXPECT_TRUE(CurrentSession().State.VariantDir.empty());
    EXPECT_EQ(Settled(home_.Path()), before);

    // Past the numbers that are taken, by the key.
    fs::create_directories(planet() / "Var4");
    QAction* key = nullptr;
    for (QAction* command : window_->actions()) {
        if (command->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_N)) key = command;
    }
    ASSERT_NE(key, nullptr);
    window_->activateWindow();
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Form().SEVar().Text(), "5");

    // Calculating stores the new variant beside the others, which stay as they were.
    const auto var1 = Settled(planet() / "Var1");
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    EXPECT_TRUE(fs::exists(planet() / "Var5" / "COL_CAP.txt"));
    EXPECT_EQ(Settled(planet() / "Var1"), var1);
    EXPECT_TRUE(closer_.Messages.empty());
}

}  // namespace
}  // namespace kvorn::test
