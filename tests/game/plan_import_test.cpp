/*
 * Runs whole imports of a planet table in temporary home directories and checks what lands on
 * disk. A first import gives each chosen planet a plan directory and records its variant in the
 * game file. A later one finds the plan through that record, compares the new table with the
 * plan's prediction, logs the difference and stores the actual values under the player's script.
 * The update tests therefore import turn 10 before a later turn, and the expected files come from
 * a separate run of the Calculate handler.
 */
#include "game/plan_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "comparison/variant_calculation.h"
#include "game/drift_log.h"
#include "game/game_file.h"
#include "game_fixture.h"
#include "settings/files.h"
#include "simulation/result_table_reader.h"
#include "text/str.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::FilesOf;
using test::FixtureRequest;
using test::FixtureTurn10;
using test::FixtureTurn12;
using test::TempDir;

fs::path GameDir(const TempDir& home) { return GameDirOf(home.Dir(), test::FixtureGame); }

// Only names the directory and creates nothing, so tests can also use it to check that a plan is
// absent. The path ends with a separator.
fs::path Plan(const TempDir& home, int planet, int variant) {
    return PlanDirOf(home.Dir(), test::FixtureGame, planet, variant);
}

TEST(GameImport, WritesAPlanForEachPlanetOfTheRaceAsCalculateWritesIt) {
    TempDir home;
    // The fixed clock matters: CalculatedFiles uses the same time, and files stamped with the real
    // one would differ.
    test::FixturePlatform platform;
    const GameImportRequest request = FixtureRequest(home.Dir(), FixtureTurn10(), 10);
    const GameImportResult result = ImportGameTable(request, platform);
    ASSERT_FALSE(result.Failure);
    ASSERT_EQ(result.Planets.size(), 4u);
    for (const PlanetImport& planet : result.Planets) {
        EXPECT_EQ(planet.Outcome, PlanetImportOutcome::New) << planet.Planet;
        EXPECT_EQ(planet.Variant, 1) << planet.Planet;
        EXPECT_FALSE(planet.Failure) << planet.Planet << ": " << planet.Failure->what();
    }
    // Each plan byte for byte as Calculate with autosave writes it for the planet's values,
    // in a fresh window: nothing of the planet before leaks into the next.
    for (std::size_t index : request.Chosen) {
        // Chosen holds positions in Table, not planet numbers: position 0 is planet 17.
        const PlanetLine& planet = request.Table[index];
        const std::map<std::string, std::string> files = FilesOf(Plan(home, planet.Number, 1));
        EXPECT_EQ(files, test::CalculatedFiles(planet, 10, 1, {NewPlanScriptLine}))
            << planet.Name;
        EXPECT_EQ(files.size(), 5u) << "the four files and the report";
    }
    // Only those: no plan for the uninhabited, the unidentified or the other race's planet,
    // and nothing in the home directory itself.
    std::vector<std::string> planets;
    for (const auto& entry : fs::directory_iterator(GameDir(home))) {
        planets.push_back(test::Utf8Text(entry.path().filename()));
    }
    // A directory iterator gives its entries in no fixed order, so the names are sorted before the
    // comparison.
    std::sort(planets.begin(), planets.end());
    EXPECT_EQ(planets, (std::vector<std::string>{"#17", "#18", "#19", "#20", "Game.ini"}));
    EXPECT_FALSE(fs::exists(home.Path() / SettingsFileName));

    const GameFile game = ReadGameFile(GameDir(home));
    EXPECT_EQ(game.Race, "Humans");
    EXPECT_EQ(game.LastTurn, 10);
    ASSERT_EQ(game.Planets.size(), 4u);
    EXPECT_EQ(game.Planets.at(18).Variant, 1);
    EXPECT_FALSE(fs::exists(GameDir(home) / DriftLogFileName)) << "new plans log no drift";
}

TEST(GameImport, AHandMadeVariantIsNeverOverwritten) {
    TempDir home;
    const fs::path own1 = Plan(home, 17, 1);
    const fs::path own3 = Plan(home, 17, 3);
    for (const fs::path& dir : {own1, own3}) {
        fs::create_directories(dir);
        test::WriteFileBytes(dir / SettingsFileName, "[CONST]\r\nPOP=1\r\n");
        test::WriteFileBytes(dir / "COL_CAP.txt", "ON 3 COL = 1\r\n");
    }
    test::FixturePlatform platform;
    const GameImportResult result =
        ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn10(), 10), platform);
    ASSERT_EQ(result.Planets.front().Planet, 17);
    // Nothing records a plan for planet 17 yet, so a new variant is made. With 1 and 3 on disk it
    // is 4, one past the highest; the gap at 2 is not filled.
    EXPECT_EQ(result.Planets.front().Variant, 4);
    EXPECT_EQ(ReadGameFile(GameDir(home)).Planets.at(17).Variant, 4);
    for (const fs::path& dir : {own1, own3}) {
        EXPECT_EQ(test::ReadFileBytes(dir / SettingsFileName), "[CONST]\r\nPOP=1\r\n");
        // Still the two files written above: no result or report was added to the player's
        // variants.
        EXPECT_EQ(FilesOf(dir).size(), 2u);
    }
    EXPECT_TRUE(fs::exists(Plan(home, 17, 4) / "Result.txt"));
}

// What a fresh run of the stored plan says for `turn`.
ResultRow PredictedRow(const fs::path& plan, int turn) {
    test::FixturePlatform platform;
    VariantCalculation run(platform);
    EXPECT_EQ(run.Run(plan, std::nullopt), VariantCalculation::Outcome::Done);
    for (const ResultRow& row : ReadResultTable(run.Table()).Rows) {
        if (row.Turn.Value == turn) return row;
    }
    // The fatal macros return without a value and cannot be used in a function that returns a row,
    // so this records the failure and falls through to an empty row.
    ADD_FAILURE() << "no row for turn " << turn;
    return {};
}

TEST(GameImport, TheNextTurnGivesTheDriftAFreshRunPredictsAndKeepsTheScript) {
    TempDir home;
    test::FixturePlatform platform;
    ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn10(), 10), platform);
    // The player's plan for Earth: deliveries, one for a turn the next import has played.
    const std::string script = "* plan\r\nON 11 COL = 5\r\nON 14 CAP = 2.5\r\n";
    // The stored Result.txt still comes from the run without these deliveries. The drift below
    // therefore matches only if the import calculates the plan anew instead of reading the old
    // table.
    test::WriteFileBytes(Plan(home, 17, 1) / "COL_CAP.txt", script);
    // Both predictions have to be taken before the second import, which replaces the start values
    // and moves the start turn to 12.
    const ResultRow earth = PredictedRow(Plan(home, 17, 1), 12);
    const ResultRow hope = PredictedRow(Plan(home, 18, 1), 12);

    const GameImportResult result =
        ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn12(), 12), platform);
    ASSERT_FALSE(result.Failure);
    std::map<int, const PlanetImport*> byPlanet;
    // The pointers lead into result.Planets, so result must outlive the map and stay unchanged.
    for (const PlanetImport& p : result.Planets) byPlanet[p.Planet] = &p;
    ASSERT_EQ(byPlanet.size(), 4u);
    EXPECT_EQ(byPlanet[17]->Outcome, PlanetImportOutcome::Updated);
    EXPECT_EQ(byPlanet[19]->Outcome, PlanetImportOutcome::NotInTable);
    // The new table has no line for Mars, so the name has to come from what was stored earlier.
    EXPECT_EQ(byPlanet[19]->Name, "Mars");

    ASSERT_TRUE(byPlanet[17]->Drift);
    const DriftRow& drift = *byPlanet[17]->Drift;
    // Drift is the actual value minus the predicted one, as text with two decimals: a prediction
    // of 990 against 1000 would give "10.00".
    EXPECT_EQ(drift.Pop, FloatToStrDec(1000.00 - earth.Pop.Value, 2));
    EXPECT_EQ(drift.Ind, FloatToStrDec(340.00 - earth.Ind.Value, 2));
    EXPECT_EQ(drift.Cap, FloatToStrDec(15.0 - earth.Cap.Value, 2));
    EXPECT_EQ(drift.Col, FloatToStrDec(10.00 - earth.Col.Value, 2));
    EXPECT_EQ(drift.Size, "0.00") << "without terraforming the size stays";
    // The start turn the prediction was made from, not the 12 the plan has after this import.
    EXPECT_EQ(drift.PlanStart, 10);
    ASSERT_TRUE(byPlanet[18]->Drift);
    EXPECT_EQ(byPlanet[18]->Drift->Pop, FloatToStrDec(460.00 - hope.Pop.Value, 2));
    // Guards against the empty row PredictedRow returns when it finds no turn.
    EXPECT_NE(earth.Pop.Value, 0.0);

    // The plan took the actual values and the new start turn, and kept its script.
    EXPECT_EQ(test::ReadFileBytes(Plan(home, 17, 1) / "COL_CAP.txt"), script);
    EXPECT_EQ(IniReadString(Plan(home, 17, 1) / SettingsFileName, "CONST", "POP", ""), "1000.00");
    EXPECT_EQ(IniReadInteger(Plan(home, 17, 1) / SettingsFileName, "CONST", "TURN", 0), 12);
    // ...saved as Calculate saves the planet's new values with that script.
    EXPECT_EQ(FilesOf(Plan(home, 17, 1)),
              test::CalculatedFiles(FixtureRequest(home.Dir(), FixtureTurn12(), 12).Table[0], 12, 1,
                                    {"* plan", "ON 11 COL = 5", "ON 14 CAP = 2.5"}));

    const GameFile game = ReadGameFile(GameDir(home));
    EXPECT_EQ(game.LastTurn, 12);
    ASSERT_TRUE(game.Planets.at(17).Drift);
    EXPECT_EQ(game.Planets.at(17).Drift->Pop, drift.Pop);
    EXPECT_EQ(game.Planets.at(19).LastSeen, 10) << "kept, and known as not in the last table";

    // One row per updated planet, after the header.
    const std::string log = test::ReadFileBytes(GameDir(home) / DriftLogFileName);
    // One header and a row each for Earth, New Hope and Vesta. Mars was not updated and gets none.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1 + 3);
    EXPECT_EQ(log.rfind("turn,planet,name,variant,plan start,Size,Res,Pop,COL,IND,CAP,note\n", 0),
              0u);
    EXPECT_NE(log.find("\n12,18,New Hope,1,10,"), std::string::npos);
}

TEST(GameImport, AReimportOfTheStartTurnLogsNoDriftAndAnotherIsAppended) {
    TempDir home;
    test::FixturePlatform platform;
    ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn10(), 10), platform);
    const GameImportResult again =
        ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn10(), 10), platform);
    for (const PlanetImport& p : again.Planets) {
        EXPECT_EQ(p.Outcome, PlanetImportOutcome::Updated) << p.Planet;
        // The table's turn equals the plan's start turn, so there is no predicted step to compare
        // it with.
        EXPECT_FALSE(p.Drift) << p.Planet;
        EXPECT_EQ(p.Variant, 1) << "the plan, not a new variant";
    }
    EXPECT_FALSE(fs::exists(GameDir(home) / DriftLogFileName));

    ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn12(), 12), platform);
    // The plans now start at turn 12, so the same table taken as turn 13 is a later turn and adds
    // three more rows without a second header.
    ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn12(), 13), platform);
    const std::string log = test::ReadFileBytes(GameDir(home) / DriftLogFileName);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1 + 3 + 3) << log;
}

TEST(GameImport, ATurnPastThePlansEndIsNotedInPlaceOfValues) {
    TempDir home;
    test::FixturePlatform platform;
    ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn10(), 10), platform);
    const GameImportResult late =
        ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn12(), 400), platform);
    ASSERT_FALSE(late.Planets.empty());
    ASSERT_TRUE(late.Planets.front().Drift);
    // The plan's run does not reach turn 400, so there is no row to subtract from: the values stay
    // empty and the note says why.
    EXPECT_EQ(late.Planets.front().Drift->Note, PastThePlansEnd);
    EXPECT_EQ(late.Planets.front().Drift->Pop, "");
    const std::string log = test::ReadFileBytes(GameDir(home) / DriftLogFileName);
    EXPECT_NE(log.find(",,,,,,past the plan's end\n"), std::string::npos) << log;
}

TEST(GameImport, TheTerraformingTickIsClearedOnlyWhereThePredictionNoLongerTerraforms) {
    TempDir home;
    test::FixturePlatform platform;
    ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn10(), 10), platform);
    // Vesta passes the size ceiling within a turn or two; Earth terraforms for long.
    for (int planet : {17, 20}) {
        // The tick is set straight in the stored settings, so the next import must take it from
        // there.
        IniWriteString(Plan(home, planet, 1) / SettingsFileName, "CONDITIONS", "YesTerraforming",
                       "1");
    }
    const ResultRow vesta = PredictedRow(Plan(home, 20, 1), 12);
    ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn12(), 12), platform);
    // The default is the opposite of the expected value, so a missing key fails the check instead
    // of passing it. The read for Earth below does the same with false.
    EXPECT_FALSE(IniReadBool(Plan(home, 20, 1) / SettingsFileName, "CONDITIONS",
                             "YesTerraforming", true))
        << "predicted size at turn 12: " << vesta.Size.Text;
    EXPECT_TRUE(IniReadBool(Plan(home, 17, 1) / SettingsFileName, "CONDITIONS", "YesTerraforming",
                            false));
}

TEST(GameImport, ACancelLeavesEverySetWholeOrUntouched) {
    TempDir home;
    test::FixturePlatform platform;
    ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn10(), 10), platform);
    std::map<int, std::map<std::string, std::string>> before;
    // Taken after the first import, as the state an untouched plan must still have byte for byte.
    for (int planet : {17, 18, 19, 20}) before[planet] = FilesOf(Plan(home, planet, 1));

    // Cancelled before the third planet of the update: the first two updated, whole.
    const GameImportResult result = ImportGameTable(
        FixtureRequest(home.Dir(), FixtureTurn12(), 12), platform,
        [](std::size_t done, std::size_t) { return done < 2; });
    EXPECT_TRUE(result.Cancelled);
    // The callback gets the number of planets done and stops the import by returning false. It
    // lets 0 and 1 pass and refuses at 2, so planets 17 and 18 are reported, and Mars is not even
    // listed as missing.
    ASSERT_EQ(result.Planets.size(), 2u);
    const GameImportRequest next = FixtureRequest(home.Dir(), FixtureTurn12(), 12);
    EXPECT_EQ(FilesOf(Plan(home, 17, 1)),
              test::CalculatedFiles(next.Table[0], 12, 1, {NewPlanScriptLine}));
    EXPECT_EQ(FilesOf(Plan(home, 18, 1)),
              test::CalculatedFiles(next.Table[1], 12, 1, {NewPlanScriptLine}));
    EXPECT_EQ(FilesOf(Plan(home, 20, 1)), before[20]);
    EXPECT_EQ(FilesOf(Plan(home, 19, 1)), before[19]);
    const GameFile game = ReadGameFile(GameDir(home));
    // The game file is saved on a cancel too, but only the finished planets move on to turn 12.
    EXPECT_EQ(game.Planets.at(20).LastSeen, 10);
    EXPECT_EQ(game.Planets.at(18).LastSeen, 12);

    // A cancel before the first planet of a new game writes nothing.
    TempDir other;
    const GameImportResult none = ImportGameTable(
        FixtureRequest(other.Dir(), FixtureTurn10(), 10), platform,
        [](std::size_t, std::size_t) { return false; });
    EXPECT_TRUE(none.Cancelled);
    // Not even the game's directory may be left behind.
    EXPECT_TRUE(fs::is_empty(other.Path()));
}

TEST(GameImport, APlanetWhoseCalculationFailsIsReportedAndTheOthersAreDone) {
    TempDir home;
    test::FixturePlatform platform;
    GameImportRequest request = FixtureRequest(home.Dir(), FixtureTurn10(), 10, "Unidentified");
    // The reader does not take "Unidentified" for a race, so choosing by that word finds no line.
    ASSERT_EQ(request.Chosen.size(), 0u) << "the race of an unidentified line is no word";
    // The player ticks the unidentified line ("k9" is no number of colonists) and Earth.
    request.Chosen = {4, 0};
    const GameImportResult result = ImportGameTable(request, platform);
    ASSERT_EQ(result.Planets.size(), 2u);
    // Results follow the order of Chosen, not the table: position 4 is planet 6, which fails first
    // and must not stop Earth after it.
    EXPECT_EQ(result.Planets[0].Outcome, PlanetImportOutcome::Failed);
    ASSERT_TRUE(result.Planets[0].Failure);
    EXPECT_EQ(std::string(result.Planets[0].Failure->what()),
              "'k9' is not a valid floating point value");
    // A failed planet leaves neither a directory nor an entry in the game file, so a later import
    // does not take it for a plan.
    EXPECT_FALSE(fs::exists(Plan(home, 6, 1)));
    EXPECT_EQ(result.Planets[1].Outcome, PlanetImportOutcome::New);
    EXPECT_EQ(ReadGameFile(GameDir(home)).Planets.count(6), 0u);
}

TEST(GameImport, APlanThePlayerRecordsIsTheOneTheNextImportUpdates) {
    TempDir home;
    test::FixturePlatform platform;
    ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn10(), 10), platform);
    // The player's own variant of Earth, made from the plan.
    // The directories by their own names, without the closing separator, which a copy on
    // Windows does not take.
    fs::copy(Plan(home, 17, 1).parent_path(), Plan(home, 17, 5).parent_path());
    // The copied settings still name variant 1 and have to agree with the new directory.
    IniWriteString(Plan(home, 17, 5) / SettingsFileName, "CONST", "VARIANT", "5");
    // Points the game file at variant 5, which is where the next import looks for the plan to
    // update.
    RecordPlan(home.Dir(), test::FixtureGame, 17, 5);
    EXPECT_EQ(ReadGameFile(GameDir(home)).Planets.at(17).Variant, 5);
    const std::string before = test::ReadFileBytes(Plan(home, 17, 1) / SettingsFileName);
    const GameImportResult next =
        ImportGameTable(FixtureRequest(home.Dir(), FixtureTurn12(), 12), platform);
    EXPECT_EQ(next.Planets.front().Variant, 5);
    EXPECT_EQ(IniReadInteger(Plan(home, 17, 5) / SettingsFileName, "CONST", "TURN", 0), 12);
    // The earlier plan is now just another variant and must keep its bytes.
    EXPECT_EQ(test::ReadFileBytes(Plan(home, 17, 1) / SettingsFileName), before);
    // Only a stored variant can be the plan.
    EXPECT_THROW(RecordPlan(home.Dir(), test::FixtureGame, 17, 9), PlatformError);
    // The refused call must leave the earlier record in place.
    EXPECT_EQ(ReadGameFile(GameDir(home)).Planets.at(17).Variant, 5);
}

}  // namespace
}  // namespace kvorn
