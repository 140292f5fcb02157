#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "comparison/variant_calculation.h"
#include "form/memory_form.h"
#include "planner/plan_goal.h"
#include "planner/plan_inputs.h"

// kvorn-calc --seek, --what-if and --best-turn: the planner on a stored variant, saving
// nothing. What the three modes share (seek_mode.cpp, what_if_mode.cpp, best_turn_mode.cpp).
namespace kvorn {

struct ModeRun;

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

// The variant loaded for the planner, its inputs taken as the Calculate button reads them,
// and the command line's target (and for --seek its goal).
struct LoadedVariant {
    explicit LoadedVariant(MemoryPlatform& platform) : calculation(platform) {}
    VariantCalculation calculation;
    PlanInputs inputs;
    std::optional<PlanTarget> target;
    std::optional<PlanGoal> goal;
};

// Reads the request's target (and goal) and loads the variant of the one directory as
// `kvorn-calc DIR` calculates it, naming the lines it marked on Err. Gives ExitDone when the
// planner can start; else the message is printed and the exit status is ExitUsage (a target
// that does not fit the variant's script) or ExitFailed (the variant could not be loaded or a
// starting value does not convert).
int LoadForPlanner(const ModeRun& run, LoadedVariant& v);

// The planner prints UTF-8 with --csv, whatever the terminal.
bool PlannerUtf8(const ModeRun& run);

// The texts of the planner's answers: an amount with two decimals, a value of the target,
// "yes" or "no".
std::string Amount(double value);
std::string ValueText(const PlanTarget& target, double value);
const char* YesNo(bool value);

// The table of the variant with the target's value, as `kvorn-calc DIR` prints it.
void PrintTable(LoadedVariant& v, const PlanTarget& target, double value, bool utf8,
                std::ostream& out);

// "no value from 0.00 to B" or "no turn from S+1 to S+301": what the search tried.
std::string RangeText(const PlanInputs& inputs, const PlanTarget& target, double bound);

}  // namespace kvorn
