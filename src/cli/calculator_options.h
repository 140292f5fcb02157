#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cli/planner_command.h"

namespace kvorn {

// kvorn-calc's command line as read: the options given and the directories named.
struct CalculatorOptions {
    bool help = false;
    bool version = false;
    std::optional<bool> utf8;  // chosen by --utf8 or --cp1251, the last one given
    bool save = false;
    bool summary = false;
    bool csv = false;
    std::optional<double> maxSize;
    std::optional<PlannerRequest> planner;
    std::vector<std::string> dirs;
};

}  // namespace kvorn
