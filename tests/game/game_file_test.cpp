/*
 * Stores a game's race, last turn and planet records in its directory and reads them back,
 * checking the leading bytes as well as the values. A directory without the file reads as an empty
 * game, not as an error.
 */
#include "game/game_file.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_dir.h"

namespace kvorn {
namespace {

using test::TempDir;

TEST(GameFile, KeepsTheRaceTheTurnAndEachPlanetsPlan) {
    TempDir home;
    const std::filesystem::path dir = GameDirOf(home.Dir(), "game1");
    EXPECT_EQ(dir, home.Path() / "!game1" / "");
    std::filesystem::create_directories(dir);
    GameFile game;
    game.Race = "\xCB\xFE\xE4\xE8";  // CP1251 letters
    game.LastTurn = 12;
    // Planet 17 is entered before 5, yet the file must list "5 17".
    game.Planets[17] = {3, 12, PlanDrift{12, "1.50", "-2.00", "0.25", ""}};
    game.Planets[5] = {1, 10, std::nullopt};
    WriteGameFile(dir, game);

    const std::string bytes = test::ReadFileBytes(dir / GameFileName);
    // Searching from position 0 only tests the start of the file, so the planet sections after it
    // are not pinned here.
    EXPECT_EQ(bytes.rfind("[GAME]\r\nRACE=\xCB\xFE\xE4\xE8\r\nLAST_TURN=12\r\nPLANETS=5 17\r\n", 0),
              0u)
        << bytes;
    const GameFile read = ReadGameFile(dir);
    EXPECT_EQ(read.Race, game.Race);
    EXPECT_EQ(read.LastTurn, 12);
    ASSERT_EQ(read.Planets.size(), 2u);
    EXPECT_EQ(read.Planets.at(17).Variant, 3);
    EXPECT_EQ(read.Planets.at(5).LastSeen, 10);
    EXPECT_FALSE(read.Planets.at(5).Drift);
    ASSERT_TRUE(read.Planets.at(17).Drift);
    EXPECT_EQ(read.Planets.at(17).Drift->Ind, "-2.00");
}

TEST(GameFile, AMissingFileIsAGameWithoutPlanets) {
    TempDir home;
    const GameFile game = ReadGameFile(GameDirOf(home.Dir(), "none"));
    EXPECT_TRUE(game.Race.empty());
    EXPECT_FALSE(game.LastTurn);
    EXPECT_TRUE(game.Planets.empty());
}

TEST(GameFile, TheGamesDirectoryIsNamedAsItsVariantsDirectoriesAre) {
    TempDir home;
    // The outer blanks are dropped and the colon and question mark each become an underscore,
    // giving "!my_game_".
    EXPECT_EQ(GameDirOf(home.Dir(), " my:game? "), home.Path() / "!my_game_" / "");
    EXPECT_EQ(GameDirOf(home.Dir(), ""), home.Path() / "!EmptyGame" / "");
}

}  // namespace
}  // namespace kvorn
