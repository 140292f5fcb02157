/*
 * Reads and writes the game's settings file and works out the directory it lies in. The PLANETS
 * list in the GAME section is the index: reading visits only the sections of the numbers listed
 * there, so a planet's section without its number in the list is ignored. Writing builds the list
 * and the sections from the same map, which keeps the two in step. Optional values are stored as
 * an empty text or as absent keys, and reading turns both back into no value.
 */
#include "game/game_file.h"

#include <string_view>
#include <vector>

#include "encoding/platform_error.h"
#include "paths/variant_dir_name.h"
#include "settings/files.h"
#include "text/str.h"

namespace kvorn {

namespace {

constexpr const char* GameSection = "GAME";

// A planet's own section: "#17".
std::string PlanetSection(std::int32_t number) { return "#" + std::to_string(number); }

// The planet numbers of "PLANETS": whole numbers separated by blanks.
std::vector<std::int32_t> NumbersOf(std::string_view text) {
    std::vector<std::int32_t> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) {
            // A word that is no number becomes 0 and is dropped with the zero and negative ones,
            // so "3 x 17" gives 3 and 17.
            const std::int32_t number = StrToIntDefault(text.substr(start, i - start), 0);
            if (number > 0) numbers.push_back(number);
        }
    }
    return numbers;
}

}  // namespace

std::filesystem::path GameDirOf(const std::filesystem::path& homeDir, const std::string& game) {
    // Planet 1 and variant 1 only fill the two lower levels of the path, which are cut off again
    // below; the game's name alone shapes the result.
    VariantNames names;
    names.Game = game;
    names.PlanetNumber = 1;
    names.PlanetText = "1";
    names.VariantText = "1";
    // home/!game/#1/Var1/: the game's directory is two levels above the variant's.
    const std::filesystem::path variantDir =
        VariantDirOf(homeDir, NormalisedVariantNames(names)).parent_path();
    // The path has already lost its trailing separator above, so these two steps drop "Var1" and
    // "#1"; joining the empty path puts a separator back at the end.
    return variantDir.parent_path().parent_path() / "";
}

GameFile ReadGameFile(const std::filesystem::path& gameDir) {
    const std::filesystem::path file = gameDir / GameFileName;
    const IniContent ini(file);
    // A missing file goes on to the defaults below, while one that is there but unreadable must
    // stop here: taken as an empty game, it could later be written back without its planets.
    if (ini.Status() != FileReadStatus::Read && ini.Status() != FileReadStatus::Missing) {
        throw PlatformError("Cannot open file ", file);
    }
    GameFile game;
    game.Race = ini.ReadString(GameSection, "RACE", "");
    const std::string lastTurn = ini.ReadString(GameSection, "LAST_TURN", "");
    // An absent or empty key leaves LastTurn without a value, which differs from turn 0.
    if (!lastTurn.empty()) game.LastTurn = StrToIntDefault(lastTurn, 0);
    for (std::int32_t number : NumbersOf(ini.ReadString(GameSection, "PLANETS", ""))) {
        const std::string section = PlanetSection(number);
        GamePlanet planet;
        planet.Variant = ini.ReadInteger(section, "VARIANT", 0);
        planet.LastSeen = ini.ReadInteger(section, "LAST_SEEN", 0);
        const std::string driftTurn = ini.ReadString(section, "DRIFT_TURN", "");
        if (!driftTurn.empty()) {
            PlanDrift drift;
            drift.Turn = StrToIntDefault(driftTurn, 0);
            drift.Pop = ini.ReadString(section, "DRIFT_POP", "");
            drift.Ind = ini.ReadString(section, "DRIFT_IND", "");
            drift.Cap = ini.ReadString(section, "DRIFT_CAP", "");
            drift.Note = ini.ReadString(section, "DRIFT_NOTE", "");
            planet.Drift = drift;
        }
        // Variant 0 stands for no plan, so a listed planet whose section is missing or has no
        // VARIANT is left out.
        if (planet.Variant != 0) game.Planets[number] = planet;
    }
    return game;
}

void WriteGameFile(const std::filesystem::path& gameDir, const GameFile& game) {
    std::vector<IniEntry> entries;
    entries.push_back({GameSection, "RACE", game.Race});
    entries.push_back(
        {GameSection, "LAST_TURN", game.LastTurn ? std::to_string(*game.LastTurn) : ""});
    std::string numbers;
    for (const auto& [number, planet] : game.Planets) {
        if (!numbers.empty()) numbers += ' ';
        numbers += std::to_string(number);
    }
    entries.push_back({GameSection, "PLANETS", numbers});
    for (const auto& [number, planet] : game.Planets) {
        const std::string section = PlanetSection(number);
        entries.push_back({section, "VARIANT", std::to_string(planet.Variant)});
        entries.push_back({section, "LAST_SEEN", std::to_string(planet.LastSeen)});
        if (planet.Drift) {
            entries.push_back({section, "DRIFT_TURN", std::to_string(planet.Drift->Turn)});
            entries.push_back({section, "DRIFT_POP", planet.Drift->Pop});
            entries.push_back({section, "DRIFT_IND", planet.Drift->Ind});
            entries.push_back({section, "DRIFT_CAP", planet.Drift->Cap});
            entries.push_back({section, "DRIFT_NOTE", planet.Drift->Note});
        }
    }
    IniWriteEntries(gameDir / GameFileName, entries);
}

}  // namespace kvorn
