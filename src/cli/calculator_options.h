#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cli/planner_command.h"

namespace kvorn {

// What one run of kvorn-calc does; the command line names one (cli/option_table.h).
enum class Mode { Table, Save, Summary, Seek, WhatIf, BestTurn, Import, Game, Version, Help };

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
    std::vector<std::string> Dirs;
};

}  // namespace kvorn
