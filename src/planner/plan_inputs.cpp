/*
 * Puts a trial value into one target of a set of planner inputs, and checks, reads and names that
 * target. A value first becomes text, a whole turn or an amount with two decimals, and the changed
 * inputs are built from that text, so a run uses exactly the value that can be written down.
 * Existing script lines are edited by finding one word and replacing it; new lines are composed
 * whole. TargetProblem has to pass before WithValue is called for an existing line, because
 * WithValue indexes the script without a check.
 */
#include "planner/plan_inputs.h"

#include <cmath>

#include "simulation/command_script.h"
#include "simulation/script_words.h"
#include "text/real_number.h"
#include "text/str.h"

namespace kvorn {

namespace {

// The field of `which`, of a changeable or a constant PlanInputs alike.
template <class Inputs>
auto& StartingField(Inputs& inputs, StartingValue which) {
    switch (which) {
        case StartingValue::Size:
            return inputs.Size;
        case StartingValue::Res:
            return inputs.Res;
        case StartingValue::Pop:
            return inputs.Pop;
        case StartingValue::Col:
            return inputs.Col;
        case StartingValue::Ind:
            return inputs.Ind;
        case StartingValue::Cap:
            return inputs.Cap;
    }
    // Reached only by a value outside the enum; a reference has to be returned, so Size stands in.
    return inputs.Size;
}

const char* StartingName(StartingValue which) {
    switch (which) {
        case StartingValue::Size:
            return "Size";
        case StartingValue::Res:
            return "Res";
        case StartingValue::Pop:
            return "Pop";
        case StartingValue::Col:
            return "COL";
        case StartingValue::Ind:
            return "IND";
        case StartingValue::Cap:
            return "CAP";
    }
    return "";
}

// Word `n` (from 1) of `line` by one of the script's delimiter sets, as a position and length
// in the line itself; the words are the ones the script reads, as the working copy differs
// from the line only by blanks at the ends and by letter case.
template <class IsDelimiter>
bool WordSpan(const std::string& line, IsDelimiter isDelimiter, int n, std::size_t& at,
              std::size_t& length) {
    // Four slots, so n must lie between 1 and 4; the callers here ask for words 2 and 4.
    std::string_view words[4];
    if (script::SplitWords(line, isDelimiter, words, n) < n) return false;
    // The subtraction is valid only because the words are views into the line's own characters,
    // not into a copy.
    at = static_cast<std::size_t>(words[n - 1].data() - line.data());
    length = words[n - 1].size();
    return true;
}

std::string Replaced(const std::string& line, std::size_t at, std::size_t length,
                     const std::string& text) {
    std::string result = line;
    result.replace(at, length, text);
    return result;
}

}  // namespace

// For these targets the searched value is itself a turn. A new delivery is not one of them: its
// turn is fixed in the target and the value is the amount.
bool IsTurnTarget(const PlanTarget& target) {
    return target.What == PlanTarget::Kind::LineTurn || target.What == PlanTarget::Kind::NewSwitch;
}

std::optional<std::string> TargetProblem(const PlanInputs& inputs, const PlanTarget& target) {
    if (target.What != PlanTarget::Kind::LineAmount && target.What != PlanTarget::Kind::LineTurn) {
        return std::nullopt;
    }
    const std::string number = std::to_string(target.Line + 1);
    if (target.Line >= inputs.Script.size()) {
        return "the script has no line " + number + " (it has " +
               std::to_string(inputs.Script.size()) + ")";
    }
    const ScriptLineDiagnosis line = DiagnoseScriptLine(inputs.Script[target.Line]);
    if (target.What == PlanTarget::Kind::LineAmount && line.Kind != ScriptLineKind::Delivery) {
        return "line " + number + " is no delivery line (ON turn COL = amount)";
    }
    // A switch line has a turn but no amount, so it is accepted here and refused above.
    if (target.What == PlanTarget::Kind::LineTurn && line.Kind != ScriptLineKind::Delivery &&
        line.Kind != ScriptLineKind::Switch) {
        return "line " + number + " is neither a delivery nor a switch line";
    }
    return std::nullopt;
}

std::string TargetValueText(const PlanTarget& target, double value) {
    // Rounds to the nearest turn, halves away from zero: 12.5 gives "13".
    if (IsTurnTarget(target)) return std::to_string(static_cast<std::int64_t>(std::llround(value)));
    return FloatToStrDec(value, 2);
}

std::string NewLineText(const PlanTarget& target, double value) {
    const std::string text = TargetValueText(target, value);
    if (target.What == PlanTarget::Kind::NewSwitch) {
        return "ON " + text + (target.Terraforming ? " TF = NOT" : " CAP = NOT");
    }
    // With Turn 12, Capital false and a value of 500 this gives "ON 12 COL = 500.00".
    return "ON " + std::to_string(target.Turn) + (target.Capital ? " CAP = " : " COL = ") + text;
}

std::string LineWithAmount(const std::string& line, const std::string& text) {
    std::size_t at = 0;
    std::size_t length = 0;
    // By this delimiter set the amount is the fourth word, the "=" not counting as one: "ON 12 COL
    // = 500" with "750.00" becomes "ON 12 COL = 750.00". A line with fewer words comes back
    // unchanged.
    if (!WordSpan(line, script::IsCommandDelimiter, 4, at, length)) return line;
    return Replaced(line, at, length, text);
}

std::string LineWithTurn(const std::string& line, const std::string& text) {
    std::size_t at = 0;
    std::size_t length = 0;
    // The turn is the second word between blanks; the text around it keeps its spacing, whatever
    // the new turn's length.
    if (!WordSpan(line, script::IsBlankDelimiter, 2, at, length)) return line;
    return Replaced(line, at, length, text);
}

PlanInputs WithValue(const PlanInputs& inputs, const PlanTarget& target, double value) {
    // Works on a copy, so the caller can try one value after another from the same inputs.
    PlanInputs changed = inputs;
    const std::string text = TargetValueText(target, value);
    switch (target.What) {
        case PlanTarget::Kind::Start: {
            // The value the field's two-decimal text converts to.
            double converted = 0;
            // Going through the text drops further decimals: 12.3456 is run as 12.35, the same
            // figure TargetValueText gives for it.
            ParseReal(text, converted);
            StartingField(changed, target.Value) = converted;
            break;
        }
        case PlanTarget::Kind::LineAmount:
            changed.Script[target.Line] = LineWithAmount(inputs.Script[target.Line], text);
            break;
        case PlanTarget::Kind::LineTurn:
            changed.Script[target.Line] = LineWithTurn(inputs.Script[target.Line], text);
            break;
        case PlanTarget::Kind::NewDelivery:
        case PlanTarget::Kind::NewSwitch:
            // Appended at the end, so the indexes of the existing lines stay valid.
            changed.Script.push_back(NewLineText(target, value));
            break;
    }
    return changed;
}

std::optional<double> CurrentValue(const PlanInputs& inputs, const PlanTarget& target) {
    switch (target.What) {
        case PlanTarget::Kind::Start:
            return StartingField(inputs, target.Value);
        case PlanTarget::Kind::LineAmount:
        case PlanTarget::Kind::LineTurn: {
            // Also guards the indexing below against a line past the script's end.
            if (TargetProblem(inputs, target)) return std::nullopt;
            const std::string& line = inputs.Script[target.Line];
            std::size_t at = 0;
            std::size_t length = 0;
            const bool amount = target.What == PlanTarget::Kind::LineAmount;
            if (amount ? !WordSpan(line, script::IsCommandDelimiter, 4, at, length)
                       : !WordSpan(line, script::IsBlankDelimiter, 2, at, length)) {
                return std::nullopt;
            }
            // The turn is taken as the script's own diagnosis reads it; the word search above only
            // confirms that there is a word to replace.
            if (!amount) return DiagnoseScriptLine(line).Turn;
            double value = 0;
            if (!ParseReal(std::string_view(line).substr(at, length), value)) return std::nullopt;
            return value;
        }
        case PlanTarget::Kind::NewDelivery:
        case PlanTarget::Kind::NewSwitch:
            // A line still to be added has no value yet.
            return std::nullopt;
    }
    return std::nullopt;
}

// Makes no check against a script, so it can also name a target that TargetProblem refuses.
std::string TargetName(const PlanTarget& target) {
    const std::string line = std::to_string(target.Line + 1);
    switch (target.What) {
        case PlanTarget::Kind::Start:
            return StartingName(target.Value);
        case PlanTarget::Kind::LineAmount:
            return "line " + line;
        case PlanTarget::Kind::LineTurn:
            return "turn of line " + line;
        case PlanTarget::Kind::NewDelivery:
            return std::string("new ") + (target.Capital ? "CAP" : "COL") + " on turn " +
                   std::to_string(target.Turn);
        case PlanTarget::Kind::NewSwitch:
            return std::string("new ") + (target.Terraforming ? "TF" : "CAP") + " switch";
    }
    return "";
}

}  // namespace kvorn
