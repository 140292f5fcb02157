#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "encoding/platform_error.h"
#include "form/memory_form.h"
#include "game/drift_log.h"
#include "import/planet_table.h"

// The import of the client's planet table into a game: each chosen planet met for the first
// time gets a plan, a new variant with the planet's own values; a planet whose plan exists
// gets a turn update, the plan against what happened, then the actual values. Every plan is
// calculated and saved as the Calculate button saves it with autosave on (the report
// included), away from the window and its home copy.
namespace kvorn {

// The script of a new plan. A comment: an empty script would load back as the default lines.
inline constexpr const char* NewPlanScriptLine = "* plan";
// The drift's note for a turn beyond the plan's last row.
inline constexpr const char* PastThePlansEnd = "past the plan's end";
inline constexpr const char* BeforeThePlansStart = "before the plan's start";

struct GameImportRequest {
    std::filesystem::path HomeDir;  // the program's directory, with its separator
    std::string Game;               // CP1251, as the game field holds it
    std::int32_t Turn = 0;          // the turn the table shows
    // Every planet of the table, and which of them to import (indices into Table).
    std::vector<PlanetLine> Table;
    std::vector<std::size_t> Chosen;
    // The player's race, kept in the game's file; empty keeps what the file holds.
    std::string Race;
};

enum class PlanetImportOutcome {
    New,         // a plan was made
    Updated,     // the plan took the turn's values
    Failed,      // a calculation or a file failed; the planet's files are as they were
    NotInTable,  // a planet of the game that the table does not hold
};

struct PlanetImport {
    std::int32_t Planet = 0;
    std::string Name;  // CP1251
    PlanetImportOutcome Outcome = PlanetImportOutcome::Failed;
    std::int32_t Variant = 0;  // the plan's variant number
    // An update's drift, as logged; nothing for a new plan and for a re-import of the
    // plan's own start turn.
    std::optional<DriftRow> Drift;
    // Why it failed.
    std::optional<PlatformError> Failure;
};

struct GameImportResult {
    std::vector<PlanetImport> Planets;  // the chosen ones in order, then those not in the table
    bool Cancelled = false;
    // The game's file could not be read; nothing was imported.
    std::optional<PlatformError> Failure;
};

// Before each planet: the planets done so far and the number chosen; false cancels the
// import there. Each planet's set is written whole or not at all, so a cancel leaves every
// plan whole.
using GameImportProgress = std::function<bool(std::size_t done, std::size_t total)>;

// `platform` gives the clock and the decimal separator of the starting values. The size
// ceiling is the one of the home directory's settings file, as the window's.
GameImportResult ImportGameTable(const GameImportRequest& request, MemoryPlatform& platform,
                                 const GameImportProgress& progress = {});

// "This is the plan": the player's own variant `variant` of planet `planet` becomes the
// planet's plan in game `game` (CP1251), its last drift forgotten; the next import updates
// it. Throws PlatformError when the variant is not stored or the game's file cannot be read
// or written.
void RecordPlan(const std::filesystem::path& homeDir, const std::string& game,
                std::int32_t planet, std::int32_t variant);

// The variant directory of planet `planet`'s variant `variant` in game `game`.
std::filesystem::path PlanDirOf(const std::filesystem::path& homeDir, const std::string& game,
                                std::int32_t planet, std::int32_t variant);

}  // namespace kvorn
