#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/planner_command.h"

namespace kvorn {

// What one run of kvorn-calc does; the command line names one (cli/option_table.h).
enum class Mode {
    Table,
    Save,
    Summary,
    Seek,
    WhatIf,
    BestTurn,
    Import,
    Game,
    Supply,
    Ledger,
    Ship,
    Budget,
    Version,
    Help
};

// --supply, --ledger, --ship and --budget: the cargo across a game, and their options.
struct CargoOptions {
    std::optional<std::int32_t> From, To;  // --supply --from T1 --to T2
    double FleetCol = 0, FleetCap = 0;     // --ledger --fleet COL,CAP
    bool Capital = false;                  // --ship / --budget col|cap
    double Amount = 0;                     // AMOUNT
    std::int32_t Turn = 0;                 // --ship's TURN, --budget's T1
    std::int32_t LastTurn = 0;             // --budget's T2
    std::optional<double> Chunk;           // --budget --chunk C
};

// kvorn-calc's command line as read: the mode, the options given and the directories named.
struct CalculatorOptions {
    Mode Chosen = Mode::Table;
    std::optional<bool> Utf8;  // chosen by --utf8 or --cp1251, the last one given
    bool Csv = false;
    std::optional<double> MaxSize;
    PlannerRequest Planner;  // --seek, --what-if, --best-turn and their options
    // --import TABLE --name GAME --turn T [--race R | --all] HOME
    std::string ImportTable;
    std::optional<std::string> GameName;
    std::optional<std::int32_t> Turn;
    std::optional<std::string> Race;
    bool AllRaces = false;
    CargoOptions Cargo;
    std::vector<std::string> Dirs;
};

}  // namespace kvorn
