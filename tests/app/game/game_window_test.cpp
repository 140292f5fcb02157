// The game's window through the real widgets: F8 and its tool button, "Import the client's
// table" from the clipboard with the player's race ticked, the plans it writes, the overview
// and the picture of the game, and a double click that opens a plan in the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <string>

#include "game/game_file.h"
#include "game/game_picture.h"
#include "game/game_window.h"
#include "game/plan_import.h"
#include "import/planet_table.h"
#include "settings/files.h"
#include "text/str.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

// The fixture game: four planets of the Humans (one with a blank in its name), an uninhabited
// and an unidentified line, a planet of the Zorgs.
const char* const ClientTable =
    "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE\n"
    "17\tEarth\t1000.00\t950.50\t300.25\t10.00\tCapital\t12.5\t3.0\t2.25\t800\tHumans\n"
    "18\tNew Hope\t800.00\t400.00\t100.00\t5.00\tCapital\t1.5\t0.0\t0.00\t200\tHumans\n"
    "5\tRock\t500\t0\t0\t3.5\t7.5\t1.5\t2.5\t0\tUninhabited\n"
    "19\tMars\t600.00\t100.00\t50.00\t2.00\tCapital\t0.0\t0.0\t1.00\t60\tHumans\n"
    "6\t#6\t2500\t0\t0\t1.2\tc7\tm8\tk9\tUnidentified\n"
    "20\tVesta\t2450.00\t2400.00\t2000.00\t20.00\tCapital\t0.0\t0.0\t0.00\t900\tHumans\n"
    "30\tKlaat\t900.00\t900.00\t900.00\t9.00\tCapital\t0.0\t0.0\t0.00\t900\tZorgs\n";

class GameWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        Form().Edit2().SetText("game1");
        Form().SETurn().SetValue(10);
        Form().EditNameP().SetText("the window's own");
        window_->RememberInputs();
    }

    GameWindow* OpenGame(bool byKey) {
        if (byKey) {
            QTest::keyClick(window_.get(), Qt::Key_F8);
        } else {
            QTest::mouseClick(Find<QToolButton>("SpeedButton9"), Qt::LeftButton);
        }
        GameWindow* game = window_->Game();
        EXPECT_NE(game, nullptr);
        if (game) {
            EXPECT_TRUE(QTest::qWaitFor([game] { return !game->Busy(); }, 10000));
        }
        return game;
    }

    template <class T>
    static T* In(GameWindow* game, const char* name) {
        T* widget = game->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Imports the clipboard's table with the ticks as they come, and waits for the overview.
    void ImportAll(GameWindow* game) {
        QApplication::clipboard()->setText(QString::fromLatin1(ClientTable));
        QTest::mouseClick(In<QPushButton>(game, "ImportTable"), Qt::LeftButton);
        QTest::mouseClick(In<QPushButton>(game, "WritePlans"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([game] { return !game->Busy(); }, 20000));
    }

    fs::path Plan(int planet) const { return PlanDirOf(home_.Dir(), "game1", planet, 1); }
};

TEST_F(GameWindowTest, TheClientsTableBecomesAPlanForEachPlanetOfTheRace) {
    GameWindow* game = OpenGame(true);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(In<QLineEdit>(game, "GameName")->text(), QStringLiteral("game1"));
    EXPECT_EQ(game->Overview()->rowCount(), 0);

    QApplication::clipboard()->setText(QString::fromLatin1(ClientTable));
    QTest::mouseClick(In<QPushButton>(game, "ImportTable"), Qt::LeftButton);
    QListWidget* list = game->PlanetList();
    ASSERT_EQ(list->count(), 7);
    QStringList ticked;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked) ticked << list->item(i)->text();
    }
    EXPECT_EQ(ticked, (QStringList{"#17  Earth  (Humans)", "#18  New Hope  (Humans)",
                                   "#19  Mars  (Humans)", "#20  Vesta  (Humans)"}));
    EXPECT_EQ(In<QLineEdit>(game, "ImportRace")->text(), QStringLiteral("Humans"));
    EXPECT_EQ(In<QSpinBox>(game, "ImportTurn")->value(), 10) << "the window's turn, at first";
    // The unidentified and uninhabited lines can be ticked to plan a colony.
    EXPECT_TRUE(list->item(2)->flags() & Qt::ItemIsUserCheckable);
    // The clipboard stays as it was.
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(ClientTable));

    const std::string homeIni = ReadFileBytes(home_.Path() / SettingsFileName);
    QTest::mouseClick(In<QPushButton>(game, "WritePlans"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([game] { return !game->Busy(); }, 20000));
    EXPECT_EQ(game->State()->text().left(54),
              QStringLiteral("Done: 4 new plans, 0 updated, 0 failed, 0 not in the t"));
    for (int planet : {17, 18, 19, 20}) {
        EXPECT_TRUE(fs::exists(Plan(planet) / "Result.txt")) << planet;
    }
    for (int planet : {5, 6, 30}) EXPECT_FALSE(fs::exists(Plan(planet))) << planet;
    EXPECT_EQ(ReadGameFile(GameDirOf(home_.Dir(), "game1")).Race, "Humans");
    // The window's own variant is not touched, nor its home copy.
    EXPECT_EQ(Form().EditNameP().Text(), "the window's own");
    EXPECT_EQ(ReadFileBytes(home_.Path() / SettingsFileName), homeIni);

    // The overview lists the plans, and the picture has a bar for each.
    QTableWidget* overview = game->Overview();
    ASSERT_EQ(overview->rowCount(), 4);
    EXPECT_EQ(overview->item(1, GameWindow::NameColumn)->text(), QStringLiteral("New Hope"));
    EXPECT_EQ(overview->item(0, GameWindow::StartColumn)->text(), QStringLiteral("10"));
    EXPECT_FALSE(overview->item(0, GameWindow::EndPopColumn)->text().isEmpty());
    const QStringList labels = game->Picture()->Labels();
    ASSERT_EQ(labels.size(), 4);
    EXPECT_EQ(labels[0], QStringLiteral("#17 Earth: complete"));
    EXPECT_EQ(game->Picture()->Bars().size(), 4u);

    // The next import starts on the next turn, with the race kept.
    QTest::mouseClick(In<QPushButton>(game, "ImportTable"), Qt::LeftButton);
    EXPECT_EQ(In<QSpinBox>(game, "ImportTurn")->value(), 11);
    EXPECT_TRUE(In<QLineEdit>(game, "ImportRace")->isReadOnly());
}

TEST_F(GameWindowTest, TheToolButtonOpensItAndADoubleClickOpensThePlan) {
    GameWindow* game = OpenGame(false);
    ASSERT_NE(game, nullptr);
    ImportAll(game);
    QTableWidget* overview = game->Overview();
    ASSERT_EQ(overview->rowCount(), 4);
    // Sorted by name, descending: Vesta, New Hope, Mars, Earth.
    overview->sortItems(GameWindow::NameColumn, Qt::DescendingOrder);
    EXPECT_EQ(overview->item(1, GameWindow::NameColumn)->text(), QStringLiteral("New Hope"));
    const QRect cell = overview->visualItemRect(overview->item(1, GameWindow::NameColumn));
    QSignalSpy asked(game, &GameWindow::OpenRequested);
    // A double click is a click followed by a double-click event, as a mouse gives them.
    QTest::mouseClick(overview->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(overview->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.front().front().value<std::filesystem::path>(), Plan(18));
    EXPECT_EQ(Form().EditNameP().Text(), "New Hope");
    EXPECT_EQ(Form().SEPlanet().Value(), 18);
    EXPECT_EQ(Form().Memo2().Lines(), std::vector<std::string>{NewPlanScriptLine});
    ASSERT_TRUE(Form().CheckBox2().Checked()) << "a plan is saved with autosave on";

    // kvorn-calc imports the next turn meanwhile: the window's plan is rewritten on disk.
    GameImportRequest next;
    next.HomeDir = home_.Dir();
    next.Game = "game1";
    next.Turn = 12;
    next.Table = *ReadPlanetTable(SplitLines(ClientTable));
    next.Chosen = {1};
    MemoryPlatform platform;
    ASSERT_EQ(ImportGameTable(next, platform).Planets.front().Outcome,
              PlanetImportOutcome::Updated);
    const std::string updated = ReadFileBytes(Plan(18) / SettingsFileName);
    ASSERT_NE(updated.find("TURN=12"), std::string::npos);
    // The player has typed meanwhile and stays with it when asked: closing the window keeps
    // the import's plan and says so.
    Form().EditPop().SetText("5");
    closer_.Answers.push_back(QMessageBox::Cancel);
    window_->FollowVariantOnDisk();
    EXPECT_EQ(Form().EditPop().Text(), "5");
    window_->close();
    EXPECT_EQ(ReadFileBytes(Plan(18) / SettingsFileName), updated);
    ASSERT_FALSE(closer_.Messages.empty());
    EXPECT_TRUE(closer_.Messages.back().contains(QStringLiteral("was saved by another program")))
        << closer_.Messages.back().toStdString();
}

// kvorn-calc rewrote the plan the window holds: with its inputs unchanged, the window takes
// the new plan as soon as the player comes back to it, asking nothing.
TEST_F(GameWindowTest, AnUnchangedWindowTakesThePlanAnImportRewrote) {
    GameWindow* game = OpenGame(true);
    ASSERT_NE(game, nullptr);
    ImportAll(game);
    const QRect cell = game->Overview()->visualItemRect(game->Overview()->item(0, 1));
    QTest::mouseClick(game->Overview()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(game->Overview()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(Form().SEPlanet().Value(), 17);
    ASSERT_EQ(Form().SETurn().Value(), 10);

    GameImportRequest next;
    next.HomeDir = home_.Dir();
    next.Game = "game1";
    next.Turn = 12;
    next.Table = *ReadPlanetTable(SplitLines(ClientTable));
    next.Chosen = {0};
    MemoryPlatform platform;
    ImportGameTable(next, platform);
    const std::size_t boxes = closer_.Messages.size();
    game->close();
    window_->activateWindow();
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitFor([this] { return Form().SETurn().Value() == 12; }, 5000));
    EXPECT_EQ(closer_.Messages.size(), boxes) << "no question";
    EXPECT_FALSE(window_->InputsChanged());
}

TEST_F(GameWindowTest, CancelBeforeWritingLeavesEverythingAsItWas) {
    GameWindow* game = OpenGame(true);
    ASSERT_NE(game, nullptr);
    QApplication::clipboard()->setText(QString::fromLatin1(ClientTable));
    QTest::mouseClick(In<QPushButton>(game, "ImportTable"), Qt::LeftButton);
    QTest::mouseClick(In<QPushButton>(game, "CancelImport"), Qt::LeftButton);
    EXPECT_FALSE(In<QWidget>(game, "ImportPanel")->isVisible());
    EXPECT_FALSE(fs::exists(GameDirOf(home_.Dir(), "game1")));
}

TEST_F(GameWindowTest, ThisIsThePlanRecordsTheWindowsVariant) {
    GameWindow* game = OpenGame(true);
    ASSERT_NE(game, nullptr);
    ImportAll(game);
    // A variant of the player's own, and the main window on it.
    // By the directories' own names: a copy on Windows does not take the closing separator.
    fs::copy(Plan(17).parent_path(), PlanDirOf(home_.Dir(), "game1", 17, 4).parent_path());
    Form().SEPlanet().SetValue(17);
    Form().SEVar().SetValue(4);
    QTest::mouseClick(In<QPushButton>(game, "ThisIsThePlan"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([game] { return !game->Busy(); }, 10000));
    EXPECT_EQ(ReadGameFile(GameDirOf(home_.Dir(), "game1")).Planets.at(17).Variant, 4);
    EXPECT_EQ(game->Overview()->item(0, GameWindow::VariantColumn)->text(), QStringLiteral("4"));
    // A variant that is not stored cannot be the plan.
    Form().SEVar().SetValue(9);
    QTest::mouseClick(In<QPushButton>(game, "ThisIsThePlan"), Qt::LeftButton);
    EXPECT_TRUE(game->State()->text().contains(QStringLiteral("holds no stored variant")));
    EXPECT_EQ(ReadGameFile(GameDirOf(home_.Dir(), "game1")).Planets.at(17).Variant, 4);
}

}  // namespace
}  // namespace kvorn::test
