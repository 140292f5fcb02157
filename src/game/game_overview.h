#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "encoding/platform_error.h"
#include "form/memory_form.h"

// The overview of a game: one row per planet with its plan, each plan calculated afresh from
// its stored inputs (as kvorn-calc --summary calculates it), nothing saved.
namespace kvorn {

// How a plan's run ends.
enum class PlanEnd {
    Complete,   // "The End."
    OutOfTurns,  // the run stopped at the turn limit
    Fault,      // a file, a starting value or the arithmetic failed
};

// One planet's row; texts CP1251 as the tables show them, empty where unknown.
struct OverviewRow {
    std::int32_t Planet = 0;
    std::string Name;
    std::int32_t Variant = 0;
    // The plan's start (the last import) and its six values then.
    std::string StartTurn;
    std::string Size, Res, Pop, Col, Ind, Cap;
    // The run's last turn and its note (or the error), and Pop, IND and CAP then, as
    // kvorn-calc --summary gives them.
    std::string LastTurn;
    std::string Note;
    std::string EndPop, EndInd, EndCap;
    PlanEnd End = PlanEnd::Complete;
    // What the script unloads (positive amounts) and loads (negative ones) in the turns the
    // run plays, per cargo.
    std::string ColUnloaded, ColLoaded, CapUnloaded, CapLoaded;
    // The turns with a delivery the run plays.
    std::vector<std::int32_t> DeliveryTurns;
    std::int32_t FirstTurn = 0;  // the start turn as a number
    std::int32_t EndTurn = 0;    // the last turn as a number (the start when none)
    // The last drift recorded, actual − predicted, or its note.
    std::string DriftTurn, DriftPop, DriftInd, DriftCap, DriftNote;
    // The last imported table did not hold the planet.
    bool NotInLastTable = false;
    std::optional<PlatformError> Failure;
};

struct GameOverview {
    std::string Race;
    std::optional<std::int32_t> LastTurn;
    std::vector<OverviewRow> Rows;  // by planet number
};

// The overview of the game whose directory (with "Game.ini") is `gameDir`, a directory of
// `homeDir`'s. The plans are calculated with the home directory's size ceiling, as the
// import calculates them. Throws PlatformError when the game's file cannot be read.
GameOverview ReadGameOverview(const std::filesystem::path& gameDir, MemoryPlatform& platform);

// The note shown for a planet the last table did not hold.
inline constexpr const char* NotInTheLastTable = "not in the last table";

}  // namespace kvorn
