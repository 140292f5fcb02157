#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/game_file.h"
#include "game/plan_import.h"
#include "game_fixture.h"
#include "settings/text_file.h"
#include "temp_dir.h"

// A game of three planets imported on turn 10, each with a script of its own:
//   1 Forge   complete on turn 11, loads 50 CAP on turn 12 from the capital it goes on storing;
//   2 Haven   unloads 50 CAP on turn 14;
//   3 Outpost unloads 10 COL on turn 13, which nothing loaded.
namespace kvorn::test {

inline std::vector<std::string> CargoTable() {
    return {FixtureHeader,
            "1\tForge\t1000.00\t1000.00\t990.00\t10.00\tCapital\t0.0\t0.0\t0.00\t900\tHumans",
            "2\tHaven\t800.00\t400.00\t100.00\t5.00\tCapital\t0.0\t0.0\t0.00\t200\tHumans",
            "3\tOutpost\t600.00\t100.00\t50.00\t2.00\tCapital\t0.0\t0.0\t0.00\t60\tHumans"};
}

inline const std::vector<std::string> CargoScripts = {
    "* plan\r\nON 12 CAP = -50\r\n",
    "* plan\r\nON 14 CAP = 50\r\n",
    "* plan\r\nON 13 COL = 10\r\n",
};

struct CargoGame {
    // `table` imported on turn 10, the scripts written over the plans' own.
    explicit CargoGame(const std::vector<std::string>& table = CargoTable(),
                       const std::vector<std::string>& scripts = CargoScripts) {
        ImportGameTable(FixtureRequest(home.Dir(), table, 10), platform);
        for (std::size_t i = 0; i < scripts.size(); ++i) {
            WriteScript(static_cast<int>(i + 1), scripts[i]);
        }
    }
    std::filesystem::path PlanDir(int planet) const {
        return PlanDirOf(home.Dir(), FixtureGame, planet, 1);
    }
    void WriteScript(int planet, const std::string& text) const {
        WriteFileBytes(PlanDir(planet) / "COL_CAP.txt", text);
    }
    std::filesystem::path GameDir() const { return GameDirOf(home.Dir(), FixtureGame); }

    TempDir home;
    FixturePlatform platform;
};

}  // namespace kvorn::test
