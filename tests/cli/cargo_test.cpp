/*
 * Runs kvorn-calc in process on a small game and compares its exit code, stdout and stderr with
 * fixed text. CargoHome builds that game anew in a temporary folder for each test that needs one:
 * the import comes first, then one script line goes into each planet's plan, and the test passes
 * Game() to the mode it tries. Exit code 0 stands for a full answer, 1 for a plan or a game that
 * could not be read, 2 for refused arguments. The parameterised cases at the end check only the
 * wording of refusals and use no CargoHome.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calculator_runs.h"
#include "temp_dir.h"

// kvorn-calc --supply, --ledger, --ship and --budget on a game of three planets imported on
// turn 10: Forge complete on turn 11 loads 50 CAP on turn 12, Haven unloads 50 CAP on turn
// 14, Outpost unloads 10 COL on turn 13 that nothing loaded.
namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::RunInProcess;

const std::string Table =
    "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE\r\n"
    "1\tForge\t1000.00\t1000.00\t990.00\t10.00\tCapital\t0.0\t0.0\t0.00\t900\tHumans\r\n"
    "2\tHaven\t800.00\t400.00\t100.00\t5.00\tCapital\t0.0\t0.0\t0.00\t200\tHumans\r\n"
    "3\tOutpost\t600.00\t100.00\t50.00\t2.00\tCapital\t0.0\t0.0\t0.00\t60\tHumans\r\n";

struct CargoHome {
    // A failed import is only noted with EXPECT and the test runs on, because the ASSERT macros
    // return from the function they stand in and cannot be used in a constructor.
    CargoHome() {
        fs::create_directories(dir.Path() / "home");
        test::WriteFileBytes(dir.Path() / "t10.txt", Table);
        const Outcome import =
            RunInProcess({"--import", (dir.Path() / "t10.txt").string(), "--name", "g", "--turn",
                          "10", "--race", "Humans", (dir.Path() / "home").string()});
        EXPECT_EQ(import.exitCode, 0) << import.err;
        // The sign is seen from the planet: -50 takes 50 CAP off Forge into the fleet, a positive
        // amount is put down on the planet. The ledger's totals and warning below depend on these
        // three amounts and turns.
        Script(1, "ON 12 CAP = -50");
        Script(2, "ON 14 CAP = 50");
        Script(3, "ON 13 COL = 10");
    }
    // Follows the folders the import makes: planet 2 of the game g has its first variant in
    // home/!g/#2/Var1.
    fs::path Plan(int planet) const {
        return dir.Path() / "home" / "!g" / ("#" + std::to_string(planet)) / "Var1";
    }
    void Script(int planet, const std::string& line) const {
        test::WriteFileBytes(Plan(planet) / "COL_CAP.txt", "* plan\r\n" + line + "\r\n");
    }
    std::string Game() const { return (dir.Path() / "home" / "!g").string(); }
    // Built before the constructor's body runs, so the body can already take paths from it.
    test::TempDir dir;
};

TEST(CargoCommand, TheLedgerGivesTheTotalsTheFleetAndOneWarning) {
    CargoHome h;
    // The fleet starts empty here. Turn 12 brings its CAP to 0 + 50 = 50, turn 13 its COL to 0 -
    // 10 = -10, which raises the warning, and turn 14 its CAP to 50 - 50 = 0. COL stays at -10 on
    // turn 14, yet the warning is not repeated, since nothing more of it is unloaded.
    const Outcome o = RunInProcess({"--ledger", "--csv", h.Game()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out,
              "turn,col_unloaded,col_loaded,cap_unloaded,cap_loaded,fleet_col,fleet_cap,planets,"
              "warnings\n"
              "12,0.00,0.00,0.00,50.00,0.00,50.00,1 CAP -50.00,\n"
              "13,10.00,0.00,0.00,0.00,-10.00,50.00,3 COL +10.00,the fleet unloads 10.00 COL "
              "more than it holds\n"
              "14,0.00,0.00,50.00,0.00,-10.00,0.00,2 CAP +50.00,\n");
    // With 10 COL aboard at the start, turn 13 ends at 10 - 10 = 0, so the same unloading gives no
    // warning.
    const Outcome fleet = RunInProcess({"--ledger", "--fleet", "10,0", h.Game()});
    EXPECT_EQ(fleet.exitCode, 0) << fleet.err;
    EXPECT_EQ(fleet.out,
              "turn  col_unloaded  col_loaded  cap_unloaded  cap_loaded  fleet_col  fleet_cap  "
              "planets       warnings\n"
              "  12          0.00        0.00          0.00       50.00      10.00      50.00  "
              "1 CAP -50.00\n"
              "  13         10.00        0.00          0.00        0.00       0.00      50.00  "
              "3 COL +10.00\n"
              "  14          0.00        0.00         50.00        0.00       0.00       0.00  "
              "2 CAP +50.00\n");
}

TEST(CargoCommand, TheSupplyGoesOnPastTheCompletePlansEnd) {
    CargoHome h;
    // Turn 12 lies one turn past the end of Forge's plan. The other two planets have nothing to
    // offer yet, so the row "all" repeats Forge's numbers.
    const Outcome o = RunInProcess({"--supply", "--from", "12", "--to", "12", "--csv", h.Game()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // Forge completed on turn 11; on turn 12 it stores 1000 / 5.1 of capital.
    EXPECT_EQ(o.out,
              "turn,planet,name,col_held,col_made,cap_held,cap_made\n"
              "12,1,Forge,20.00,10.00,380.69,196.08\n"
              "12,2,Haven,0.00,0.00,0.00,0.00\n"
              "12,3,Outpost,0.00,0.00,0.00,0.00\n"
              "12,all,,20.00,10.00,380.69,196.08\n");
}

TEST(CargoCommand, TheShipmentIsRankedAndWhereItCannotActSaysSo) {
    CargoHome h;
    // The rank follows the turns gained: Outpost 27 - 23 = 4, Haven 20 - 19 = 1, Forge 11 - 11 =
    // 0. A gain in turns may go with a loss of CAP at the turn compared, as the negative values
    // show.
    const Outcome o = RunInProcess({"--ship", "col", "10@11", "--csv", h.Game()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    EXPECT_EQ(o.out,
              "rank,planet,name,last_turn_before,last_turn_after,turns_gained,ind_gain_at_21,"
              "cap_gain_at_21,note\n"
              "1,3,Outpost,27,23,4,116.14,-23.77,\n"
              "2,2,Haven,20,19,1,0.00,-93.06,\n"
              "3,1,Forge,11,11,0,0.00,0.00,\n");
    // Turn 10 is the turn of the import itself, too early for a line to act. The planets are still
    // listed, with the reason in the note, and the run counts as a success. --at moves the turn
    // named in the column heads.
    const Outcome idle = RunInProcess({"--ship", "CAP", "5@10", "--at", "30", h.Game()});
    EXPECT_EQ(idle.exitCode, 0) << idle.err;
    EXPECT_NE(idle.out.find("ind_gain_at_30"), std::string::npos) << idle.out;
    EXPECT_NE(idle.out.find("1  Forge                  11"), std::string::npos) << idle.out;
    EXPECT_NE(idle.out.find("the line cannot act"), std::string::npos) << idle.out;
}

TEST(CargoCommand, TheBudgetPrintsItsLinesAndSaysItIsGreedy) {
    CargoHome h;
    // 100 is no multiple of the chunk of 30, so three whole chunks leave a rest of 10.
    const Outcome o = RunInProcess({"--budget", "cap", "100@11-13", "--chunk", "30", h.Game()});
    EXPECT_EQ(o.exitCode, 0) << o.err;
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(o.out.rfind("planet  name     line", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("ON 11 CAP = "), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("\nThe split is greedy (each chunk where it gains most, given the "
                         "chunks placed before), not proven best.\n"),
              std::string::npos)
        << o.out;
    // With CSV the word goes to stderr, the table stays a table.
    const Outcome csv =
        RunInProcess({"--budget", "cap", "100@11-13", "--chunk", "30", "--csv", h.Game()});
    EXPECT_EQ(csv.out.find("greedy"), std::string::npos);
    EXPECT_NE(csv.err.find("greedy"), std::string::npos);
}

TEST(CargoCommand, APlanThatCannotBeReadFailsAndTheOthersAreShown) {
    CargoHome h;
    // Without its settings file Haven's plan cannot be loaded, while Forge and Outpost stay
    // readable.
    fs::remove(h.Plan(2) / "Kvorn_1.ini");
    // Each mode, and what it shows of Forge.
    const std::vector<std::pair<std::vector<std::string>, std::string>> modes = {
        {{"--supply", "--to", "11"}, "Forge"},
        {{"--ledger"}, "1 CAP -50.00"},
        {{"--ship", "cap", "5@12"}, "Forge"},
        {{"--budget", "cap", "10@12-12"}, "Forge"}};
    for (const auto& [mode, forge] : modes) {
        // A copy, because the list of modes is const and two more arguments follow.
        std::vector<std::string> args = mode;
        args.push_back("--csv");
        args.push_back(h.Game());
        const Outcome o = RunInProcess(args);
        EXPECT_EQ(o.exitCode, 1) << mode[0];
        EXPECT_EQ(o.err.rfind("kvorn-calc: planet 2: ", 0), 0u) << mode[0] << o.err;
        EXPECT_NE(o.out.find(forge), std::string::npos) << mode[0];
    }
}

TEST(CargoCommand, ABudgetOfTooManyChunksIsRefused) {
    CargoHome h;
    // 1000 / 0.5 makes 2000 chunks on the single turn 12, twice the limit.
    const Outcome o = RunInProcess({"--budget", "cap", "1000@12-12", "--chunk", "0.5", h.Game()});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err,
              "kvorn-calc: --budget: the chunk makes more than 1000 chunks a turn\n"
              "Try 'kvorn-calc --help'.\n");
}

TEST(CargoCommand, AFolderWithoutAGameFails) {
    CargoHome h;
    // A plan's folder lies inside the game but is not the game's own folder, so it must not be
    // taken for one.
    const Outcome o = RunInProcess({"--ledger", h.Plan(1).string()});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_NE(o.err.find("holds no game"), std::string::npos) << o.err;
}

// Adds nothing to the base; it only ties the type of the parameter to the TEST_P below.
class CargoUsage : public ::testing::TestWithParam<test::UsageError> {};

TEST_P(CargoUsage, IsRefusedWithItsReason) { test::ExpectUsageError(GetParam()); }

// Each entry holds the arguments and the reason expected for them. The limits are tried from
// outside: 1-2000 spans 2000 turns where 1000 are allowed, and 13-12 runs backwards.
const test::UsageError usageCases[] = {
    {{"--ship", "ore", "5@12", "g"}, "--ship needs col or cap, not 'ore'"},
    {{"--ship", "cap", "0@12", "g"}, "--ship needs AMOUNT@TURN with a positive AMOUNT, not '0@12'"},
    {{"--ship", "cap", "-5@12", "g"},
     "--ship needs AMOUNT@TURN with a positive AMOUNT, not '-5@12'"},
    {{"--ship", "cap", "5", "g"}, "--ship needs AMOUNT@TURN, not '5'"},
    {{"--ship", "cap", "5@x", "g"}, "--ship needs AMOUNT@TURN, not '5@x'"},
    {{"--budget", "col", "5@12", "g"}, "--budget needs AMOUNT@T1-T2, not '5@12'"},
    {{"--budget", "col", "5@13-12", "g"},
     "--budget needs AMOUNT@T1-T2 with T1 <= T2, not '5@13-12'"},
    {{"--budget", "col", "5@1-2000", "g"},
     "--budget needs AMOUNT@T1-T2 of at most 1000 turns, not '5@1-2000'"},
    {{"--budget", "col", "5@12-13", "--chunk", "0", "g"},
     "--chunk needs a positive number with \".\" as the decimal point, not '0'"},
    {{"--ledger", "--fleet", "10", "g"},
     "--fleet needs COL,CAP, two numbers with \".\" as the decimal point, not '10'"},
    {{"--supply", "--from", "x", "g"}, "--from needs a turn, not 'x'"},
    {{"--supply", "--to", "", "g"}, "--to needs a turn, not ''"},
};
// The index keeps the test names unique and made of letters and digits, as GoogleTest demands.
// Counting starts at 0, so the range 1-2000 is Case7.
INSTANTIATE_TEST_SUITE_P(Cases, CargoUsage, ::testing::ValuesIn(usageCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace kvorn
