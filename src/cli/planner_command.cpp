/*
 * Turns the command line's target and goal texts into planner values, loads the variant they apply
 * to, and words the answers. LoadForPlanner drives it: it parses the texts, calculates the
 * variant, reads the planner's inputs from that calculation's session and checks the target
 * against them, filling one LoadedVariant as it goes. The parsers report failure as an empty
 * optional plus a message in `problem`, which LoadForPlanner prints. PrintTable later works on the
 * session left in the same LoadedVariant, so loading has to succeed first.
 */
#include "cli/planner_command.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>

#include "calculation/calculation_run.h"
#include "calculation/report.h"
#include "calculation/window_plan.h"
#include "cli/exit_status.h"
#include "cli/mode_run.h"
#include "cli/table_mode.h"
#include "cli/terminal_text.h"
#include "comparison/variant_calculation.h"
#include "planner/plan_search.h"
#include "simulation/command_script.h"
#include "text/real_number.h"
#include "text/str.h"

namespace kvorn {

namespace {

// Succeeds only if the number takes up the whole text: "12x" stops before the end and fails, as do
// empty text, a leading blank or plus sign, and a number too large for 64 bits.
bool ReadWhole(std::string_view text, std::int64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A line number from 1, turned into an index from 0.
bool ReadLineNumber(std::string_view text, std::size_t& line) {
    std::int64_t number = 0;
    if (!ReadWhole(text, number) || number < 1) return false;
    // "3" becomes index 2. There is no upper limit here, because the script's length is not known
    // until the variant is loaded.
    line = static_cast<std::size_t>(number - 1);
    return true;
}

// Reads into 64 bits first, so a number outside the 32-bit range is refused rather than wrapped by
// the cast. Negative turns pass.
bool ReadTurn(std::string_view text, std::int32_t& turn) {
    std::int64_t number = 0;
    if (!ReadWhole(text, number) || number < INT32_MIN || number > INT32_MAX) return false;
    turn = static_cast<std::int32_t>(number);
    return true;
}

// Changes ASCII letters only and leaves other bytes alone, whatever the locale, so "NEW:CAP@12"
// matches the lower-case words of the parsers.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::string Amount(double value) { return FloatToStrDec(value, 2); }

std::string ValueText(const PlanTarget& target, double value) {
    return TargetValueText(target, value);
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// The answer's table, as `kvorn-calc DIR` prints it: the value put into the loaded variant's
// window as the window's planner puts it, then calculated as kvorn-calc calculates.
void PrintTable(LoadedVariant& v, const PlanTarget& target, double value, bool utf8,
                std::ostream& out) {
    Session& session = v.calculation.CalculationSession();
    // This changes the loaded session itself, so whatever uses `v.calculation` afterwards sees the
    // answer's value and not the stored one.
    WriteAnswer(session, target, value);
    try {
        RunCalculation(session);
        AssembleReport(session);
    } catch (const PlatformError&) {
        // The best reached may be a run that faults: the table shows what it wrote.
    }
    for (const std::string& line : v.calculation.Form().Memo1().Lines()) {
        out << TerminalText(line, utf8) << "\n";
    }
}

std::string RangeText(const PlanInputs& inputs, const PlanTarget& target, double bound) {
    if (IsTurnTarget(target)) {
        // The start turn itself is not in the range: with StartTurn 10 the text begins at turn 11.
        // `bound` plays no part for a turn target.
        return "no turn from " + std::to_string(inputs.StartTurn + 1) + " to " +
               std::to_string(inputs.StartTurn + TurnsTried);
    }
    return "no value from 0.00 to " + Amount(bound);
}

std::optional<PlanTarget> ParseTarget(const std::string& given, PlannerRequest::Mode mode,
                                      std::string& problem) {
    const std::string text = Lower(given);
    PlanTarget target;
    // Quotes the text as the user typed it, not the lower-case copy. Returning the empty optional
    // lets the branches below use it as the other half of a conditional expression.
    auto refuse = [&]() -> std::optional<PlanTarget> {
        problem = "unknown target '" + given + "'";
        return std::nullopt;
    };
    // This mode has its own grammar, and each path in the block returns, so a bare line number is
    // never tried against the forms below. "new:cap" carries no "@turn" here, since the turn is
    // what is being looked for.
    if (mode == PlannerRequest::Mode::BestTurn) {
        if (text == "new:cap" || text == "new:tf") {
            target.What = PlanTarget::Kind::NewSwitch;
            target.Terraforming = text == "new:tf";
            return target;
        }
        target.What = PlanTarget::Kind::LineTurn;
        if (!ReadLineNumber(text, target.Line)) {
            problem = "--best-turn needs a line number, new:cap or new:tf, not '" + given + "'";
            return std::nullopt;
        }
        return target;
    }
    const struct {
        const char* word;
        StartingValue value;
    } starts[] = {{"size", StartingValue::Size}, {"res", StartingValue::Res},
                  {"pop", StartingValue::Pop},   {"col", StartingValue::Col},
                  {"ind", StartingValue::Ind},   {"cap", StartingValue::Cap}};
    // The whole word has to match, so "cap" is a starting value while "new:cap@12" passes on to
    // the prefix tests.
    for (const auto& start : starts) {
        if (text == start.word) {
            target.What = PlanTarget::Kind::Start;
            target.Value = start.value;
            return target;
        }
    }
    // rfind with position 0 tests the prefix without scanning further. "line:3" leaves "3" after
    // the five characters, which gives index 2.
    if (text.rfind("line:", 0) == 0) {
        target.What = PlanTarget::Kind::LineAmount;
        return ReadLineNumber(std::string_view(text).substr(5), target.Line) ? std::optional(target)
                                                                             : refuse();
    }
    if (text.rfind("turn:", 0) == 0) {
        target.What = PlanTarget::Kind::LineTurn;
        return ReadLineNumber(std::string_view(text).substr(5), target.Line) ? std::optional(target)
                                                                             : refuse();
    }
    if (text.rfind("new:col@", 0) == 0 || text.rfind("new:cap@", 0) == 0) {
        target.What = PlanTarget::Kind::NewDelivery;
        // Both prefixes are eight characters long and differ only in the three after "new:".
        // "new:cap@12" therefore sets Capital and leaves "12" for the turn.
        target.Capital = text.compare(4, 3, "cap") == 0;
        return ReadTurn(std::string_view(text).substr(8), target.Turn) ? std::optional(target)
                                                                       : refuse();
    }
    return refuse();
}

std::optional<PlanGoal> ParseGoal(const std::string& given, std::string& problem) {
    const std::string text = Lower(given);
    PlanGoal goal;
    if (text == "earliest") {
        goal.What = PlanGoal::Kind::Earliest;
        return goal;
    }
    if (text.rfind("complete-by:", 0) == 0) {
        goal.What = PlanGoal::Kind::CompleteBy;
        // A turn that does not read falls through to the common message at the end, as a bad
        // column or value does.
        if (ReadTurn(std::string_view(text).substr(12), goal.Turn)) return goal;
    } else if (const std::size_t ge = text.find(">="), at = text.rfind('@');
               ge != std::string::npos && at != std::string::npos && at > ge) {
        // For "pop>=1500.5@40", ge is 3 and at is 11, so the column is "pop", the value is the 6
        // characters from position 5, and the turn is "40". With at > ge, the "@" can come no
        // earlier than right after ">=", so the length at - ge - 2 cannot drop below zero.
        const std::string column = text.substr(0, ge);
        const struct {
            const char* word;
            PlanColumn column;
        } columns[] = {{"pop", PlanColumn::Pop},
                       {"col", PlanColumn::Col},
                       {"ind", PlanColumn::Ind},
                       {"cap", PlanColumn::Cap},
                       {"size", PlanColumn::Size}};
        goal.What = PlanGoal::Kind::AtLeast;
        bool known = false;
        for (const auto& c : columns) {
            if (column == c.word) {
                goal.Column = c.column;
                known = true;
            }
        }
        if (known && ParseReal(text.substr(ge + 2, at - ge - 2), goal.Value) &&
            ReadTurn(std::string_view(text).substr(at + 1), goal.Turn)) {
            return goal;
        }
    }
    problem = "unknown goal '" + given +
              "' (complete-by:T, COLUMN>=V@T with COLUMN one of pop, col, ind, cap, size, or "
              "earliest)";
    return std::nullopt;
}

// The texts are checked before the calculation, so a mistyped target or goal is reported without
// running the variant. After ExitDone `v.target` is set, and for Seek `v.goal` too; RunSeekMode
// dereferences both without a test.
int LoadForPlanner(const ModeRun& run, LoadedVariant& v) {
    const std::optional<std::filesystem::path> dir = VariantDirectory(run);
    if (!dir) return ExitUsage;
    const PlannerRequest& request = run.Given.Planner;
    const bool utf8 = PlannerUtf8(run);
    std::ostream& err = run.Err;
    std::string problem;
    v.target = ParseTarget(request.TargetText, request.What, problem);
    std::optional<PlanTarget>& target = v.target;
    std::optional<PlanGoal>& goal = v.goal;
    // The goal is read only once the target is good, so `problem` keeps the target's message when
    // both are wrong.
    if (target && request.What == PlannerRequest::Mode::Seek) {
        goal = ParseGoal(request.GoalText, problem);
        if (goal && goal->What == PlanGoal::Kind::Earliest && !IsTurnTarget(*target)) {
            // `goal` refers to `v.goal`, so the reset makes the test below treat this like a goal
            // that could not be read.
            goal.reset();
            problem = "earliest is for turn targets only (turn:N): more cargo always helps";
        }
    }
    if (!target || (request.What == PlannerRequest::Mode::Seek && !goal)) {
        err << MessagePrefix << problem << "\n" << TryHelp;
        return ExitUsage;
    }
    // Amounts are searched in whole cents, up to what they hold; a turn target has no bound.
    if (request.Bound && !IsTurnTarget(*target)) {
        if (const std::optional<std::string> wrong = ValueProblem(*target, *request.Bound)) {
            err << MessagePrefix << "--max: " << *wrong << "\n" << TryHelp;
            return ExitUsage;
        }
    }

    const VariantCalculation::Outcome outcome = v.calculation.Run(*dir, run.Given.MaxSize);
    SayWarnings(run, v.calculation.CalculationSession());
    // Only a variant that did not load ends here. One whose run faulted goes on, and the planner
    // can still work if its inputs can be read.
    if (outcome == VariantCalculation::Outcome::NotLoaded) {
        err << MessagePrefix << TerminalError(*v.calculation.Failure(), utf8) << "\n";
        return ExitFailed;
    }
    // The faulty lines, as `kvorn-calc DIR` names them; they are comments for the planner.
    SayMarkedLines(err, v.calculation, utf8);
    try {
        v.inputs = ReadPlanInputs(v.calculation.CalculationSession());
    } catch (const PlatformError& e) {
        err << MessagePrefix << TerminalError(e, utf8) << "\n";
        return ExitFailed;
    }
    // This check needs the inputs just read, and it has to come before the script is indexed by
    // the target's line below.
    if (const std::optional<std::string> wrong = TargetProblem(v.inputs, *target)) {
        err << MessagePrefix << *wrong << "\n" << TryHelp;
        return ExitUsage;
    }
    // Only an existing line given by number is tested; "new:cap" and "new:tf" are of kind
    // NewSwitch and skip this.
    if (request.What == PlannerRequest::Mode::BestTurn &&
        target->What == PlanTarget::Kind::LineTurn &&
        DiagnoseScriptLine(v.inputs.Script[target->Line]).Kind != ScriptLineKind::Switch) {
        err << MessagePrefix << "line " << target->Line + 1
            << " is no switch line (ON turn CAP = NOT, ON turn TF = NOT)\n"
            << TryHelp;
        return ExitUsage;
    }
    // This is a notice, not a refusal: the message goes to Err and the planner still starts.
    if (const std::optional<std::string> idle = NeverActs(v.inputs, *target)) {
        err << MessagePrefix << *idle << "\n";
    }
    return ExitDone;
}

bool PlannerUtf8(const ModeRun& run) { return run.Given.Csv || run.Utf8; }

}  // namespace kvorn
