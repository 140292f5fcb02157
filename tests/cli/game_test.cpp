/*
 * Takes planet tables through --import into a game folder and checks what is printed, what is
 * stored and what --game shows afterwards. GameHome only lays out the input files and an empty
 * home; each test does its own import, since the first import, a later one and a refused one are
 * what is being tested. The results are cross-checked where possible: the printed updates against
 * the drift log, the overview against --summary of each plan. Exit code 1 means that a planet, a
 * table or a game failed, 2 that the arguments were not enough.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "calculator_runs.h"
#include "game/drift_log.h"
#include "game/game_file.h"
#include "settings/files.h"
#include "temp_dir.h"

namespace kvorn {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::RunInProcess;
using test::TempDir;

// Shared by the tables here, because the import knows a planet table by the column names in its
// first line; a table without them is refused, as a test below shows.
const std::string GameHeader = "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE\r\n";

// The fixture game's table as the client copies it: four planets of the Humans (one with a
// blank in its name), an uninhabited and an unidentified line, a planet of the Zorgs.
const std::string GameTurn10 =
    GameHeader +
    "17\tEarth\t1000.00\t950.50\t300.25\t10.00\tCapital\t12.5\t3.0\t2.25\t800\tHumans\r\n"
    "18\tNew Hope\t800.00\t400.00\t100.00\t5.00\tCapital\t1.5\t0.0\t0.00\t200\tHumans\r\n"
    "5\tRock\t500\t0\t0\t3.5\t7.5\t1.5\t2.5\t0\tUninhabited\r\n"
    "19\tMars\t600.00\t100.00\t50.00\t2.00\tCapital\t0.0\t0.0\t1.00\t60\tHumans\r\n"
    "6\t#6\t2500\t0\t0\t1.2\tc7\tm8\tk9\tUnidentified\r\n"
    "20\tVesta\t2450.00\t2400.00\t2000.00\t20.00\tCapital\t0.0\t0.0\t0.00\t900\tHumans\r\n"
    "30\tKlaat\t900.00\t900.00\t900.00\t9.00\tCapital\t0.0\t0.0\t0.00\t900\tZorgs\r\n";
// Two turns later Mars is gone from the table, while the other three Humans planets have grown.
// The test of the second import needs both: three updates and one planet that is not found.
const std::string GameTurn12 =
    GameHeader +
    "17\tEarth\t1000.00\t1000.00\t340.00\t10.00\tCapital\t15.0\t3.0\t10.00\t800\tHumans\r\n"
    "18\tNew Hope\t800.00\t460.00\t120.00\t5.00\tCapital\t2.0\t0.0\t0.50\t200\tHumans\r\n"
    "20\tVesta\t2520.00\t2500.00\t2100.00\t15.00\tCapital\t0.0\t0.0\t1.00\t900\tHumans\r\n";

// Game() is only a path until an import has succeeded. The folder's name is the game's name with
// "!" before it, so the tests must import under the name game1 for it to fit.
struct GameHome {
    GameHome() {
        fs::create_directories(dir.Path() / "home");
        test::WriteFileBytes(dir.Path() / "t10.txt", GameTurn10);
        test::WriteFileBytes(dir.Path() / "t12.txt", GameTurn12);
    }
    std::string File(const std::string& name) const { return (dir.Path() / name).string(); }
    std::string Home() const { return File("home"); }
    std::string Game() const { return File("home/!game1"); }
    TempDir dir;
};

// The CSV's rows, split at the commas (the fixture's fields hold none).
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    // Row 0 is the header, so the callers start their loops at 1. An empty line gives a row
    // without fields.
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
        // getline yields nothing after a last comma, so the empty last field is added by hand:
        // "a,b," gives a and b from the loop and an empty third field here. Without it back()
        // would return the wrong column for a row whose note is empty.
        if (!line.empty() && line.back() == ',') fields.emplace_back();
        rows.push_back(fields);
    }
    return rows;
}

TEST(GameCommand, ImportsATurnThenTheNextAndTheOverviewEndsAsTheSummary) {
    GameHome g;
    // The first import creates a plan for each planet of the race given. Rock, #6 and the Zorgs'
    // Klaat are left out.
    const Outcome first = RunInProcess(
        {"--import", g.File("t10.txt"), "--name", "game1", "--turn", "10", "--race", "Humans",
         g.Home()});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out,
              "17  Earth     new\n"
              "18  New Hope  new\n"
              "19  Mars      new\n"
              "20  Vesta     new\n");
    EXPECT_EQ(first.err, "");

    // The race is kept: the next turn needs no --race.
    const Outcome next =
        RunInProcess({"--import", g.File("t12.txt"), "--name", "game1", "--turn", "12", g.Home()});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    const std::vector<std::vector<std::string>> log =
        CsvRows(test::ReadFileBytes(fs::path(g.Game()) / DriftLogFileName));
    // The header and one row for each of Earth, New Hope and Vesta. Neither the first import nor
    // the absent Mars adds a row. ASSERT stops the test here, before the loop reads the rows.
    ASSERT_EQ(log.size(), 4u);
    // Each update's line shows the drift the log holds for it.
    std::string expected;
    for (std::size_t i = 1; i < log.size(); ++i) {
        const std::vector<std::string>& row = log[i];
        // Pads the name to eight characters, the length of New Hope. The count is unsigned, so a
        // fixture name longer than eight would wrap round to a huge number.
        const std::string name = row[2] == "New Hope" ? "New Hope" : row[2] + std::string(8 - row[2].size(), ' ');
        expected += row[1] + "  " + name + "  updated  Pop " + row[7] + "  IND " + row[9] +
                    "  CAP " + row[10] + "\n";
    }
    // Mars is not in the second table; the columns are aligned, so compare word by word.
    auto words = [](const std::string& text) {
        // Splitting at white space makes two texts equal when they differ only in the width of
        // their columns.
        std::vector<std::string> all;
        std::istringstream in(text);
        for (std::string w; in >> w;) all.push_back(w);
        return all;
    };
    EXPECT_EQ(words(next.out), words(expected + "19  Mars  not in the table\n")) << next.out;

    const Outcome overview = RunInProcess({"--game", "--csv", g.Game()});
    EXPECT_EQ(overview.exitCode, 0) << overview.err;
    const std::vector<std::vector<std::string>> rows = CsvRows(overview.out);
    // The header and four planets: Mars keeps its row although the second table lacks it.
    ASSERT_EQ(rows.size(), 5u) << overview.out;
    EXPECT_EQ(rows[0][11], "end_pop");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // The planet's number is in column 0 and the variant's in column 2, so 17 and 1 lead to
        // !game1/#17/Var1.
        const std::string plan = g.Game() + "/#" + rows[i][0] + "/Var" + rows[i][2];
        const std::vector<std::vector<std::string>> summary =
            CsvRows(RunInProcess({"--summary", "--csv", plan}).out);
        // The header and the one variant asked for. The size must be checked first, as the lines
        // below index both rows.
        ASSERT_EQ(summary.size(), 2u);
        ASSERT_EQ(summary[0][6], "Pop");
        EXPECT_EQ(rows[i][11], summary[1][6]) << plan;  // Pop, IND, CAP at the end
        EXPECT_EQ(rows[i][12], summary[1][7]) << plan;
        EXPECT_EQ(rows[i][13], summary[1][8]) << plan;
        EXPECT_EQ(rows[i][10], summary[1][5]) << plan;  // the last turn
    }
    // The rows go by planet number, 17, 18, 19, 20 after the header, so row 3 is Mars. Its note is
    // the last column.
    EXPECT_EQ(rows[3][0], "19");
    EXPECT_EQ(rows[3].back().rfind("not in the last table", 0), 0u) << rows[3].back();

    // Without --csv the columns are padded: "name" is followed by six blanks, four to reach the
    // eight letters of New Hope and two between columns.
    const Outcome text = RunInProcess({"--game", g.Game()});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.out.rfind("planet  name      variant  start", 0), 0u) << text.out;
}

TEST(GameCommand, WithoutARaceKeptItListsTheRacesOfTheTable) {
    GameHome g;
    const Outcome o =
        RunInProcess({"--import", g.File("t10.txt"), "--name", "game1", "--turn", "10", g.Home()});
    // Only races that own planets are offered, so Uninhabited and Unidentified are not in the
    // list.
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(o.err,
              "kvorn-calc: no race kept for the game: give --race R or --all; the table's races: "
              "Humans, Zorgs\n");
    // The refusal comes before anything is written, so the import below still starts a new game.
    EXPECT_FALSE(fs::exists(g.Game()));

    // --all takes the planets of every race, Klaat of the Zorgs too, but still not the lines
    // without an owner.
    const Outcome all = RunInProcess(
        {"--import", g.File("t10.txt"), "--name", "game1", "--turn", "10", "--all", g.Home()});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_NE(all.out.find("30  Klaat     new\n"), std::string::npos) << all.out;
    EXPECT_EQ(all.out.find("Rock"), std::string::npos) << "an uninhabited line is no race's";
}

TEST(GameCommand, APlanetThatFailsIsReportedAndTheOthersAreDone) {
    GameHome g;
    // Earth's SIZE is a word, New Hope's line is good. The bad line comes first, so the test also
    // shows that the import goes on after a failure.
    test::WriteFileBytes(g.dir.Path() / "bad.txt",
                         GameHeader +
                             "17\tEarth\tbig\t950.50\t300.25\t10.00\tCapital\t12.5\t3.0\t2.25\t800"
                             "\tHumans\r\n"
                             "18\tNew Hope\t800.00\t400.00\t100.00\t5.00\tCapital\t1.5\t0.0\t0.00"
                             "\t200\tHumans\r\n");
    const Outcome o = RunInProcess(
        {"--import", g.File("bad.txt"), "--name", "game1", "--turn", "3", "--race", "Humans",
         g.Home()});
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, "17  Earth     failed\n18  New Hope  new\n");
    EXPECT_EQ(o.err, "kvorn-calc: 17 Earth: 'big' is not a valid floating point value\n");
    // The failed planet leaves no folder behind, not even an empty one, while its neighbour has a
    // complete plan.
    EXPECT_FALSE(fs::exists(fs::path(g.Game()) / "#17"));
    EXPECT_TRUE(fs::exists(fs::path(g.Game()) / "#18" / "Var1" / SettingsFileName));
}

TEST(GameCommand, ATableThatIsNotUtf8IsReadAsCp1251) {
    GameHome g;
    // "Земля" of the race "Люди", in CP1251 bytes and in UTF-8.
    const std::string cp1251 = GameHeader + "7\t\xC7\xE5\xEC\xEB\xFF\t500\t100\t10\t2\tx\t0\t0\t0\t1"
                                            "\t\xCB\xFE\xE4\xE8\r\n";
    const std::string utf8 = GameHeader +
                             "7\t\xD0\x97\xD0\xB5\xD0\xBC\xD0\xBB\xD1\x8F\t500\t100\t10\t2\tx\t0\t0"
                             "\t0\t1\t\xD0\x9B\xD1\x8E\xD0\xB4\xD0\xB8\r\n";
    // Both encodings must end in the same result. The CP1251 bytes cannot pass for UTF-8: C7 opens
    // a sequence of two bytes there, and E5 cannot be its second.
    for (const std::string& table : {cp1251, utf8}) {
        // A new home for each pass; in a shared one the second table would meet the plan of the
        // first and the line would not say "new".
        TempDir home;
        test::WriteFileBytes(g.dir.Path() / "table.txt", table);
        // --race is given in UTF-8 in both passes and must still match the race of the CP1251
        // table. --cp1251 sets the encoding of the output.
        const Outcome o = RunInProcess({"--import", g.File("table.txt"), "--name", "game1",
                                        "--turn", "1", "--race", "\xD0\x9B\xD1\x8E\xD0\xB4\xD0\xB8",
                                        "--cp1251", home.Path().string()});
        EXPECT_EQ(o.exitCode, 0) << o.err;
        EXPECT_EQ(o.out, "7  \xC7\xE5\xEC\xEB\xFF  new\n");
        // The stored name and race are CP1251 whatever the table's encoding was, so they are
        // compared as bytes.
        EXPECT_EQ(IniReadString(home.Path() / "!game1" / "#7" / "Var1" / SettingsFileName, "CONST",
                                "PLANET_NAME", ""),
                  "\xC7\xE5\xEC\xEB\xFF");
        EXPECT_EQ(ReadGameFile(home.Path() / "!game1").Race, "\xCB\xFE\xE4\xE8");
    }
}

TEST(GameCommand, RefusesWhatItCannotDo) {
    GameHome g;
    const std::string t = g.File("t10.txt");
    const std::string h = g.Home();
    // The table and the home exist, so in most cases only the options can be the cause. The last
    // two name a file and a directory that do not exist, which also counts as a usage error.
    for (const test::UsageError& c : std::vector<test::UsageError>{
             {{"--import", t, "--turn", "1", h}, "--import needs --name GAME"},
             {{"--import", t, "--name", "g", h}, "--import needs --turn T"},
             {{"--import", t, "--name", "g", "--turn", "x", h}, "--turn needs a turn, not 'x'"},
             {{"--import", t, "--name", "g", "--turn", "1"}, "no variant directory given"},
             {{"--import", t, "--name", "g", "--turn", "1", "--race", "a", "--all", h},
              "one of --race and --all at a time"},
             {{"--import", t, "--name", "g", "--turn", "1", "--save", h},
              "the game's modes go alone: leave out --save"},
             {{"--import", t, "--game", h},
              "one of --import, --game, --supply, --ledger, --ship and --budget at a time"},
             {{"--name", "g", h}, "--name belongs to --import"},
             {{"--all", h}, "--all belongs to --import"},
             {{"--game"}, "no variant directory given"},
             {{"--game", "--max-size", "3", h}, "--max-size belongs to --save, --summary, --seek, "
                                                "--what-if and --best-turn"},
             {{"--import", t, "--name", "g", "--turn", "1", "--csv", h},
              "--csv belongs to --save, --summary, --seek, --what-if, --best-turn, --game, "
              "--supply, --ledger, --ship and --budget"},
             {{"--import", g.File("none.txt"), "--name", "g", "--turn", "1", h},
              "no such file: " + g.File("none.txt")},
             {{"--game", g.File("nowhere")}, "no such directory: " + g.File("nowhere")},
         }) {
        test::ExpectUsageError(c);
    }
    // A directory that exists but holds no game is a failure of the run with exit code 1, unlike
    // the missing directory above.
    const Outcome noGame = RunInProcess({"--game", h});
    EXPECT_EQ(noGame.exitCode, 1);
    EXPECT_EQ(noGame.err, "kvorn-calc: " + h + " holds no game (no Game.ini)\n");
    // This table has blanks in place of tabs and only two of the column names.
    test::WriteFileBytes(g.dir.Path() / "other.txt", "NUM NAME\n1 a\n");
    const Outcome other = RunInProcess(
        {"--import", g.File("other.txt"), "--name", "g", "--turn", "1", "--all", h});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_EQ(other.err, "kvorn-calc: " + g.File("other.txt") +
                             ": not the client's planet table (its first line lacks a column "
                             "name)\n");
}

TEST(GameCommand, HelpDescribesBothModes) {
    // The searched texts include the blanks between an option and its description, so a change in
    // the help's layout fails here too.
    const Outcome o = RunInProcess({"--help"});
    EXPECT_NE(o.out.find("kvorn-calc --import TABLE --name GAME --turn T [--race R | --all] HOME"),
              std::string::npos);
    EXPECT_NE(o.out.find("  --game        the overview of the game in the directory GAMEDIR"),
              std::string::npos);
}

}  // namespace
}  // namespace kvorn
