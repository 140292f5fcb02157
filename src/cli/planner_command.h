#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "form/memory_form.h"
#include "planner/plan_goal.h"
#include "planner/plan_inputs.h"

// kvorn-calc --seek, --what-if and --best-turn: the planner on a stored variant, saving
// nothing.
namespace kvorn {

inline constexpr int ExitNoValue = 3;  // no value in the range meets the goal

struct PlannerRequest {
    enum class Mode { Seek, WhatIf, BestTurn };
    Mode What = Mode::Seek;
    std::string TargetText;              // as given: "line:3", "new:col@12", "cap", ...
    std::string GoalText;                // --seek
    double From = 0, To = 0, Step = 0;   // --what-if
    std::optional<std::int32_t> AtTurn;  // --what-if --at T
    std::optional<double> Bound;         // --seek --max V
};

// Reads TARGET as kvorn-calc takes it (`size`, `res`, `pop`, `col`, `ind`, `cap`, `line:N`,
// `turn:N`, `new:col@t`, `new:cap@t`; for --best-turn `N`, `new:cap`, `new:tf`); lines are
// counted from 1. Gives nothing and names the mistake in `problem`.
std::optional<PlanTarget> ParseTarget(const std::string& text, PlannerRequest::Mode mode,
                                      std::string& problem);

// Reads GOAL: `complete-by:T`, `COLUMN>=V@T` (pop, col, ind, cap, size) or `earliest`.
std::optional<PlanGoal> ParseGoal(const std::string& text, std::string& problem);

// Runs the request on the variant stored in `dir` (an existing directory) and prints the
// answer. Returns 0 an answer, 3 no value meets the goal (the best reached is printed), 1 the
// variant could not be loaded or a starting value does not convert, 2 a target that does not
// fit the variant's script.
int RunPlannerCommand(const PlannerRequest& request, const std::filesystem::path& dir,
                      std::optional<double> maxSize, bool utf8, bool csv, std::ostream& out,
                      std::ostream& err, MemoryPlatform& platform);

}  // namespace kvorn
