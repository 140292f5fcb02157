#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the planner calculates on: a variant's inputs as the Calculate button reads them, and
// the one number of them that a search changes.
namespace kvorn {

// The six starting values of a variant as numbers.
struct StartingValues {
    double Size = 0;
    double Res = 0;
    double Pop = 0;
    double Col = 0;
    double Ind = 0;
    double Cap = 0;

    bool operator==(const StartingValues&) const = default;
};

// The starting values, switch, start turn, size ceiling and command script of one variant.
// The script is CP1251, one entry a line, as the variant stores it.
struct PlanInputs : StartingValues {
    std::int32_t StartTurn = 0;
    bool Terraforming = false;
    double Ceiling = 2500;
    std::vector<std::string> Script;

    bool operator==(const PlanInputs&) const = default;
};

enum class StartingValue { Size, Res, Pop, Col, Ind, Cap };

// The number a search changes.
struct PlanTarget {
    enum class Kind {
        Start,        // a starting value
        LineAmount,   // the amount of script line `Line` (a delivery line)
        LineTurn,     // the turn of script line `Line` (a delivery or a switch line)
        NewDelivery,  // the amount of a line "ON <Turn> <COL|CAP> = x" added to the script
        NewSwitch,    // the turn of a line "ON t <CAP|TF> = NOT" added to the script
    };
    Kind What = Kind::Start;
    StartingValue Value = StartingValue::Size;  // Start
    std::size_t Line = 0;                       // LineAmount, LineTurn: counted from 0
    std::int32_t Turn = 0;                      // NewDelivery
    bool Capital = false;                       // NewDelivery: CAP, else COL
    bool Terraforming = false;                  // NewSwitch: TF, else CAP
};

// Amounts are searched and written with two decimals, as the script and the table show them;
// turns are whole numbers.
bool IsTurnTarget(const PlanTarget& target);

// Why `target` cannot be searched on `inputs` (a line that does not exist or is of the wrong
// kind), in the program's words; nothing when it can.
std::optional<std::string> TargetProblem(const PlanInputs& inputs, const PlanTarget& target);

// The inputs with the target set to `value` (an amount, or a turn for a turn target). A line's
// number is written in place of its own, so its comment and spelling stay; a new line is
// added at the end of the script.
PlanInputs WithValue(const PlanInputs& inputs, const PlanTarget& target, double value);

// The text the value is written with: two decimals with "." for an amount, digits for a turn.
std::string TargetValueText(const PlanTarget& target, double value);

// The line a new target adds for `value` ("ON 12 COL = 8.50", "ON 7 TF = NOT").
std::string NewLineText(const PlanTarget& target, double value);

// Script line `line` with its amount (word 4) or its turn (word 2) replaced by `text`.
std::string LineWithAmount(const std::string& line, const std::string& text);
std::string LineWithTurn(const std::string& line, const std::string& text);

// The target's value in `inputs` as it stands (the starting value, the line's amount or turn);
// nothing for a new line.
std::optional<double> CurrentValue(const PlanInputs& inputs, const PlanTarget& target);

// A short name of the target for messages: "Size", "line 3", "turn of line 3",
// "new COL on turn 12", "new TF switch".
std::string TargetName(const PlanTarget& target);

}  // namespace kvorn
