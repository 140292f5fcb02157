#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "form/memory_form.h"
#include "form/session.h"
#include "game/plan_import.h"
#include "import/planet_table.h"
#include "notes/note_forms.h"
#include "temp_dir.h"
#include "test_session.h"
#include "variants/saved_calculation.h"

// A game of four planets of the player's race (one named with a blank), an uninhabited line,
// an unidentified line and a planet of another race, and its next turn.
namespace kvorn::test {

inline const std::string FixtureHeader =
    "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE";

inline std::vector<std::string> FixtureTurn10() {
    return {FixtureHeader,
            "17\tEarth\t1000.00\t950.50\t300.25\t10.00\tCapital\t12.5\t3.0\t2.25\t800\tHumans",
            "18\tNew Hope\t800.00\t400.00\t100.00\t5.00\tCapital\t1.5\t0.0\t0.00\t200\tHumans",
            "5\tRock\t500\t0\t0\t3.5\t7.5\t1.5\t2.5\t0\tUninhabited",
            "19\tMars\t600.00\t100.00\t50.00\t2.00\tCapital\t0.0\t0.0\t1.00\t60\tHumans",
            "6\t#6\t2500\t0\t0\t1.2\tc7\tm8\tk9\tUnidentified",
            "20\tVesta\t2450.00\t2400.00\t2000.00\t20.00\tCapital\t0.0\t0.0\t0.00\t900\tHumans",
            "30\tKlaat\t900.00\t900.00\t900.00\t9.00\tCapital\t0.0\t0.0\t0.00\t900\tZorgs"};
}

// Two turns later: Mars is not in the table any more.
inline std::vector<std::string> FixtureTurn12() {
    return {FixtureHeader,
            "17\tEarth\t1000.00\t1000.00\t340.00\t10.00\tCapital\t15.0\t3.0\t10.00\t800\tHumans",
            "18\tNew Hope\t800.00\t460.00\t120.00\t5.00\tCapital\t2.0\t0.0\t0.50\t200\tHumans",
            "5\tRock\t500\t0\t0\t3.5\t7.5\t1.5\t2.5\t0\tUninhabited",
            "20\tVesta\t2520.00\t2500.00\t2100.00\t15.00\tCapital\t0.0\t0.0\t1.00\t900\tHumans",
            "30\tKlaat\t950.00\t950.00\t950.00\t9.00\tCapital\t0.0\t0.0\t0.00\t900\tZorgs"};
}

inline constexpr const char* FixtureGame = "game1";
// The request to import `table` as turn `turn`, the planets of `race` chosen.
inline GameImportRequest FixtureRequest(const std::filesystem::path& home,
                                        const std::vector<std::string>& table, int turn,
                                        const std::string& race = "Humans") {
    GameImportRequest request;
    request.HomeDir = home;
    request.Game = FixtureGame;
    request.Turn = turn;
    request.Table = *ReadPlanetTable(table);
    for (std::size_t i = 0; i < request.Table.size(); ++i) {
        if (request.Table[i].Race == race) request.Chosen.push_back(i);
    }
    request.Race = race;
    return request;
}

inline const std::vector<std::string> VariantFiles = {"Kvorn_1.ini", "NOTE.txt", "COL_CAP.txt",
                                                      "Result.txt"};

// Every file of a directory, by name, with its bytes.
inline std::map<std::string, std::string> FilesOf(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file()) {
            files[Utf8Text(entry.path().filename())] = ReadFileBytes(entry.path());
        }
    }
    return files;
}

// What the Calculate button writes into the variant directory with autosave on, for a fresh
// window holding `planet`'s values in game1 as variant `variant`, with `script`.
// The clock of a test that compares its files with CalculatedFiles.
inline constexpr const char* FixtureNow = "03.01.2027 12:00:00";

// The platform of an import in the game's tests: that clock.
struct FixturePlatform : MemoryPlatform {
    FixturePlatform() { FixedNow = FixtureNow; }
};

inline std::map<std::string, std::string> CalculatedFiles(const PlanetLine& planet, int turn,
                                                          int variant,
                                                          const std::vector<std::string>& script) {
    TempDir home;
    TestSession t;
    t.platform.FixedNow = FixtureNow;
    t.session.State.HomeDir = home.Dir();
    MainForm& f = t.form;
    f.MemoNote().SetLines(NoteFormLines());
    f.Edit2().SetText(FixtureGame);
    f.SETurn().SetValue(turn);
    f.SEPlanet().SetValue(planet.Number);
    f.EditNameP().SetText(planet.Name);
    f.SEVar().SetValue(variant);
    f.EditSize().SetText(planet.Size);
    f.EditRes().SetText(planet.Res);
    f.EditPop().SetText(planet.Pop);
    f.EditCOL().SetText(planet.Col);
    f.EditIND().SetText(planet.Ind);
    f.EditCAP().SetText(planet.Cap);
    f.CheckBox2().SetChecked(true);
    f.Memo2().SetLines(script);
    SpeedButton1Click(t.session);
    return FilesOf(PlanDirOf(home.Dir(), FixtureGame, planet.Number, variant));
}

}  // namespace kvorn::test
