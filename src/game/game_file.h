#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

// The game's own file "Game.ini" in the game's directory ("!game"), beside the planets'
// variant directories: the player's race, the last imported turn and each planet's plan.
// Settings format, CP1251, CR LF, like a variant's settings file; nothing of it is ever
// written into a variant directory.
namespace kvorn {

inline constexpr const char* GameFileName = "Game.ini";

// The last drift recorded for a planet: the imported turn and actual − predicted of its Pop,
// IND and CAP (texts with two decimals), or a note in their place ("past the plan's end").
struct PlanDrift {
    std::int32_t Turn = 0;
    std::string Pop;
    std::string Ind;
    std::string Cap;
    std::string Note;
};

// One planet of the game.
struct GamePlanet {
    std::int32_t Variant = 0;   // the variant number of its plan
    std::int32_t LastSeen = 0;  // the last imported turn whose table held it
    std::optional<PlanDrift> Drift;
};

struct GameFile {
    std::string Race;  // empty until the player has said
    std::optional<std::int32_t> LastTurn;
    std::map<std::int32_t, GamePlanet> Planets;  // by planet number
};

// The directory of the game `game` (CP1251, as the game field holds it) under `homeDir`, the
// one its variant directories lie in, with the trailing separator: "!" and the game's name
// made a directory name, as MakeVariantDir names it.
std::filesystem::path GameDirOf(const std::filesystem::path& homeDir, const std::string& game);

// A missing file is a game without planets. Throws PlatformError "Cannot open file <name>"
// when the file is there but cannot be read.
GameFile ReadGameFile(const std::filesystem::path& gameDir);
// Replaces the file as one write. Throws PlatformError "Unable to write to <name>".
void WriteGameFile(const std::filesystem::path& gameDir, const GameFile& game);

}  // namespace kvorn
