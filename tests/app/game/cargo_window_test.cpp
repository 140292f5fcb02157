// The cargo window through the real widgets: its tabs show the rows kvorn-calc prints, and
// "Use it" adds the ranked line to a plan on disk, or to the main window's script when the
// main window holds that plan.
#include "game/cargo_window.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "cargo/cargo_plans.h"
#include "cargo/cargo_tables.h"
#include "cargo/cargo_views.h"
#include "encoding/cp1251.h"
#include "form/memory_form.h"
#include "form/session.h"
#include "game/game_file.h"
#include "game/game_window.h"
#include "game/plan_import.h"
#include "import/planet_table.h"
#include "main_window.h"
#include "settings/text_file.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

// Forge complete on turn 11 loads 50 CAP on turn 12, Haven unloads 50 CAP on turn 14,
// Outpost unloads 10 COL on turn 13.
class CargoWindowTest : public WindowTest {
  protected:
    // The import comes first because it creates the plans; each plan's script is then written by
    // hand. Planet numbers 1 to 3 must stay consecutive, since the loop derives both the plan's
    // path and the script's index from them.
    void SetUp() override {
        WindowTest::SetUp();
        GameImportRequest request;
        request.HomeDir = home_.Dir();
        request.Game = "game1";
        request.Turn = 10;
        request.Table = *ReadPlanetTable(std::vector<std::string>{
            "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE",
            "1\tForge\t1000.00\t1000.00\t990.00\t10.00\tCapital\t0.0\t0.0\t0.00\t900\tHumans",
            "2\tHaven\t800.00\t400.00\t100.00\t5.00\tCapital\t0.0\t0.0\t0.00\t200\tHumans",
            "3\tOutpost\t600.00\t100.00\t50.00\t2.00\tCapital\t0.0\t0.0\t0.00\t60\tHumans"});
        // Indexes of the table's rows, counted from 0, not planet numbers: 0 is planet 1, Forge.
        request.Chosen = {0, 1, 2};
        request.Race = "Humans";
        MemoryPlatform platform;
        ImportGameTable(request, platform);
        // A negative amount loads the fleet from the planet, a positive one unloads onto it.
        // Planet 2 takes scripts[1], "ON 14 CAP = 50".
        const char* scripts[] = {"ON 12 CAP = -50", "ON 14 CAP = 50", "ON 13 COL = 10"};
        for (int planet = 1; planet <= 3; ++planet) {
            WriteTextLines(PlanDir(planet), {"* plan", scripts[planet - 1]});
        }
        Form().SETurn().SetValue(10);
    }
    fs::path PlanDir(int planet) const {
        // The path is that of the script file inside variant 1, not of the directory. A test that
        // needs the directory itself calls PlanDirOf.
        return PlanDirOf(home_.Dir(), "game1", planet, 1) / "COL_CAP.txt";
    }
    fs::path GameDir() const { return GameDirOf(home_.Dir(), "game1"); }

    static void Wait(CargoWindow& w) {
        // qWaitFor keeps handling events while it polls, so the window can finish its work. A
        // timeout after 10 seconds ends only this helper; the calling test runs on with the
        // failure recorded.
        ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.Busy(); }, 10000));
    }
    static void ExpectShows(QTableWidget* table, const CargoTable& rows) {
        // `rows` starts with the heading, which the widget keeps apart: 4 rows mean 3 in the
        // table, and table row r is rows[r + 1]. An empty `rows` fails here, before front() is
        // reached, and the size checks keep the indexes below in range.
        ASSERT_EQ(table->rowCount() + 1, static_cast<int>(rows.size()));
        ASSERT_EQ(table->columnCount(), static_cast<int>(rows.front().size()));
        for (int c = 0; c < table->columnCount(); ++c) {
            EXPECT_EQ(table->horizontalHeaderItem(c)->text(),
                      FromCp1251(rows.front()[static_cast<std::size_t>(c)]));
        }
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                EXPECT_EQ(
                    table->item(r, c)->text(),
                    FromCp1251(rows[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)]))
                    << r << " " << c;
            }
        }
    }
    template <class T>
    static T* In(CargoWindow& w, const char* name) {
        T* widget = w.findChild<T*>(QString::fromLatin1(name));
        // A function that returns a value cannot use ASSERT, so a missing widget is reported by
        // name and null still goes back to the caller.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Ranks 10 COL on turn `turn` and chooses the first row.
    void RankAndChoose(CargoWindow& w, int turn = 11) {
        w.Tabs()->setCurrentIndex(2);
        // Only the turns are set. The amount stays as the window has it, and has to be 10 for the
        // expected tables and script lines to match.
        In<QSpinBox>(w, "Turn")->setValue(turn);
        In<QSpinBox>(w, "AtTurn")->setValue(21);
        QTest::mouseClick(In<QPushButton>(w, "Rank"), Qt::LeftButton);
        Wait(w);
        // Choosing row 0 means something only once the ranking has arrived and has a row.
        ASSERT_GT(w.Ranking()->rowCount(), 0);
        w.Ranking()->selectRow(0);
    }
};

TEST_F(CargoWindowTest, TheTabsShowTheRowsOfKvornCalc) {
    CargoWindow w(CurrentSession(), GameDir(), window_.get());
    w.show();
    w.Refresh();
    Wait(w);
    MemoryPlatform platform;
    // The expected tables are computed from the same plans on disk, read once because nothing in
    // this test changes them.
    const std::vector<CargoPlan> plans = ReadCargoPlans(GameDir(), platform);
    ExpectShows(w.Supply(), SupplyTable(GameSupply(plans, std::nullopt, std::nullopt)));
    ExpectShows(w.Ledger(), LedgerTable(GameLedger(plans, {})));
    // Row 1 is turn 13, between the loading on 12 and the unloading on 14. The fleet then holds 50
    // CAP but no COL, so Outpost's 10 COL are all missing.
    EXPECT_EQ(w.Ledger()->item(1, 8)->text(),
              QStringLiteral("the fleet unloads 10.00 COL more than it holds"));

    RankAndChoose(w);
    ExpectShows(w.Ranking(), ShipTable(RankShipment(plans, {false, 10, 11}, 21), 21));

    In<QSpinBox>(w, "LastTurn")->setValue(13);
    QTest::mouseClick(In<QPushButton>(w, "Split"), Qt::LeftButton);
    Wait(w);
    // The request must equal what stands in the window: 10 to split over turns 11 to 13, of which
    // only the last turn was typed just above.
    BudgetRequest request;
    request.Amount = 10;
    request.FirstTurn = 11;
    request.LastTurn = 13;
    ExpectShows(w.Budget(), BudgetTable(SplitBudget(plans, request)));
    EXPECT_EQ(w.State()->text(), QString::fromLatin1(GreedySplit));
}

TEST_F(CargoWindowTest, UseItAddsTheLineToThePlanOnDisk) {
    CargoWindow w(CurrentSession(), GameDir(), window_.get());
    w.show();
    RankAndChoose(w);
    // The planet is read from the row, so the test does not depend on which one ranks first.
    const int planet = w.Ranking()->item(0, 1)->text().toInt();
    QTest::mouseClick(In<QPushButton>(w, "UseIt"), Qt::LeftButton);
    // Nothing is waited for here: the line has to be on disk by the time the click returns.
    const std::vector<std::string> lines = ReadTextLines(PlanDir(planet));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "ON 11 COL = 10.00");
    // Ranked again, the plan holds the line: its last turn before is the one promised.
    const QString promised = w.Ranking()->item(0, 4)->text();
    RankAndChoose(w);
    // The added line may change the order of the ranking, so the planet is looked up by number
    // instead of taken from row 0.
    for (int r = 0; r < w.Ranking()->rowCount(); ++r) {
        if (w.Ranking()->item(r, 1)->text().toInt() == planet) {
            EXPECT_EQ(w.Ranking()->item(r, 3)->text(), promised);
        }
    }
}

TEST_F(CargoWindowTest, UseItOnThePlanTheMainWindowHoldsGoesIntoItsScriptUnsaved) {
    CargoWindow w(CurrentSession(), GameDir(), window_.get());
    w.show();
    RankAndChoose(w);
    const int planet = w.Ranking()->item(0, 1)->text().toInt();
    // This directory is what makes the main window the holder of the plan. It is set after the
    // ranking because only then is the planet known.
    CurrentSession().State.VariantDir = PlanDirOf(home_.Dir(), "game1", planet, 1);
    const std::vector<std::string> before = ReadTextLines(PlanDir(planet));
    QTest::mouseClick(In<QPushButton>(w, "UseIt"), Qt::LeftButton);
    // The file must stay as it was while the line goes to the end of Memo2.
    EXPECT_EQ(ReadTextLines(PlanDir(planet)), before);
    ASSERT_FALSE(Form().Memo2().Lines().empty());
    EXPECT_EQ(Form().Memo2().Lines().back(), "ON 11 COL = 10.00");
}

TEST_F(CargoWindowTest, UseItWhereTheLineCannotActAddsNothing) {
    CargoWindow w(CurrentSession(), GameDir(), window_.get());
    w.show();
    RankAndChoose(w, 10);  // the plans' start turn
    // Both places a line could go, the file and the main window's script, are kept for comparison.
    // The message expected below names planet 1, so that is the plan to watch.
    const std::vector<std::string> before = ReadTextLines(PlanDir(1));
    const std::vector<std::string> script = Form().Memo2().Lines();
    QTest::mouseClick(In<QPushButton>(w, "UseIt"), Qt::LeftButton);
    EXPECT_EQ(ReadTextLines(PlanDir(1)), before);
    EXPECT_EQ(Form().Memo2().Lines(), script);
    EXPECT_EQ(w.State()->text(),
              QStringLiteral("The line cannot act on planet 1: nothing was added."));
}

TEST_F(CargoWindowTest, TheGameWindowOpensItForItsGame) {
    Form().Edit2().SetText("game1");
    QTest::keyClick(window_.get(), Qt::Key_F8);
    GameWindow* game = window_->Game();
    ASSERT_NE(game, nullptr);
    // The game window must be done with its own reading before its button is pressed.
    ASSERT_TRUE(QTest::qWaitFor([game] { return !game->Busy(); }, 10000));
    QPushButton* open = game->findChild<QPushButton*>(QStringLiteral("OpenCargo"));
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    CargoWindow* cargo = game->Cargo();
    ASSERT_NE(cargo, nullptr);
    // No Refresh is called here: opened from the game window, the cargo window has to fill its
    // tabs by itself.
    Wait(*cargo);
    EXPECT_TRUE(cargo->isVisible());
    // Three turns of deliveries.
    EXPECT_EQ(cargo->Ledger()->rowCount(), 3);
    EXPECT_GT(cargo->Supply()->rowCount(), 0);
}

}  // namespace
}  // namespace kvorn::test
