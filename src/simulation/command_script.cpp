#include "simulation/command_script.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/extended_arithmetic.h"
#include "simulation/script_words.h"
#include "text/real_number.h"
#include "text/str.h"

namespace kvorn {

using script::IsBlankDelimiter;
using script::IsCommandDelimiter;
using script::IsKeyword;
using script::SplitWords;

namespace {

// A line is read as its working copy: the line without blanks at either end, upper-cased.
// The copy is never made: keywords are compared as upper-cased (IsKeyword), and the number
// readers accept both cases of every letter they know (hexadecimal digits, the "x" prefix,
// the exponent's "E"), so they give the same for a word and its upper-cased form.
// False for an ignored line: empty, or a comment beginning with "*" or ";".
bool ReadLine(std::string_view line, std::string_view& copy) {
    copy = TrimmedView(line);
    return !copy.empty() && copy.front() != '*' && copy.front() != ';';
}

// Words 1 and 2 by BlankSet; gives how many exist.
int BlankWords(std::string_view copy, std::string_view (&words)[2]) {
    return SplitWords(copy, IsBlankDelimiter, words, 2);
}

// Words 1 to 4 by CommandSet; gives how many exist.
int CommandWords(std::string_view copy, std::string_view (&words)[4]) {
    return SplitWords(copy, IsCommandDelimiter, words, 4);
}

// The turn of a line: a whole number as StrToIntDefault reads it. Plain digits, the form
// nearly every line uses, are read here at once (up to 9 of them cannot leave the range).
// For the other forms, a text that is no number gives StrToIntDefault's default; a second
// reading with another default tells that apart from a number equal to the first default.
bool ParseTurn(std::string_view word, std::int32_t& turn) {
    if (!word.empty() && word.size() <= 9) {
        std::int32_t value = 0;
        std::size_t i = 0;
        for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
            value = value * 10 + (word[i] - '0');
        }
        if (i == word.size()) {
            turn = value;
            return true;
        }
    }
    turn = StrToIntDefault(word, 0);
    return turn != 0 || StrToIntDefault(word, 1) == 0;
}

// An amount of the script: a real whose point, if any, stands between digits ("0.5", not
// ".5" or "5."); the settings files and the starting values read their numbers more freely.
bool ParseAmount(std::string_view word, double& amount) {
    return ParseReal(word, amount, '.', PointDigits::OnBothSides);
}

// Sign, digits, and at most one point with digits after it, short enough to lie far inside
// the range of reals: the form of nearly every amount, which ParseAmount accepts.
bool IsPlainDecimal(std::string_view word) {
    if (word.empty() || word.size() > 20) return false;
    std::size_t i = (word[0] == '+' || word[0] == '-') ? 1 : 0;
    const std::size_t integerStart = i;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
    if (i == integerStart) return false;
    if (i == word.size()) return true;
    if (word[i] != '.') return false;
    const std::size_t fractionStart = ++i;
    while (i < word.size() && word[i] >= '0' && word[i] <= '9') ++i;
    return i == word.size() && i > fractionStart;
}

bool HoldsLetterT(std::string_view copy) {
    return std::memchr(copy.data(), 'T', copy.size()) != nullptr ||
           std::memchr(copy.data(), 't', copy.size()) != nullptr;
}

// How much of a line's class a query needs: the delivery pass only deliveries and faults,
// the activity query only the switches of one turn, the diagnosis all of it.
enum class Wanted { Deliveries, SwitchesOfTurn, Everything };

// One line as the script's queries read it. `kind` is the line's class as far as the query
// needs it: the delivery pass learns only that a line is a switch line (AnySwitch), the
// activity query only that a line is no switch of its turn (NoSwitch).
struct LineReading {
    enum Kind { Ignored, Delivery, Switch, SwitchWithoutEffect, AnySwitch, NoSwitch, Faulty };
    Kind kind = Ignored;
    const char* message = nullptr;  // Faulty
    std::int32_t turn = 0;          // Delivery, Switch
    bool isCol = false;             // Delivery: COL, else CAP
    std::string_view amount;        // Delivery: the amount's word, a valid real number
    int activity = 0;               // Switch: ActivityCapProduction or ActivityTerraforming
};

// Checks the delivery grammar of a line that is not a switch line and fills in what a valid
// line delivers. Gives the message of the first failure, or nullptr for a valid line;
// `command` holds its words by CommandSet. Inlined into the delivery pass, as SwitchTurn is.
[[gnu::always_inline]] inline const char* ReadDelivery(std::string_view copy,
                                                       const std::string_view (&command)[4],
                                                       int commandCount, LineReading& r) {
    std::string_view blank[2];
    const int blankCount = BlankWords(copy, blank);
    if (blankCount < 1 || !IsKeyword(blank[0], "ON")) return "Error. ON expected";
    if (blankCount < 2) return "Error. NumTurn expected";
    if (!ParseTurn(blank[1], r.turn)) return "Error. Number(NumTurn) expected";
    if (commandCount < 3) return "Error. TypeCargo expected";
    r.isCol = IsKeyword(command[2], "COL");
    if (!r.isCol && !IsKeyword(command[2], "CAP")) return "Error. Unknown TypeCargo (COL or CAP)";
    if (commandCount < 4) return "Error. Value of Cargo expected";
    double amount = 0;
    if (!IsPlainDecimal(command[3]) && !ParseAmount(command[3], amount)) {
        return "Error. Number(Value of Cargo) expected";
    }
    r.amount = command[3];
    return nullptr;
}

// A switch line is one whose word 4 by CommandSet is NOT.
bool IsSwitchLine(const std::string_view (&command)[4], int commandCount) {
    return commandCount == 4 && IsKeyword(command[3], "NOT");
}

// A switch line takes effect when word 1 by BlankSet is ON, word 2 a whole number (its turn)
// and word 3 by CommandSet the name of an activity; any other switch line has no effect at
// all and is never marked. This is the first half, which needs only the blank-separated
// words; it is inlined into the activity query, which runs it on every switch line once a
// turn.
[[gnu::always_inline]] inline bool SwitchTurn(std::string_view copy, std::int32_t& turn) {
    std::string_view blank[2];
    return BlankWords(copy, blank) == 2 && IsKeyword(blank[0], "ON") && ParseTurn(blank[1], turn);
}

// The second half: the activity word 3 names, or 0.
int SwitchActivity(const std::string_view (&command)[4]) {
    if (IsKeyword(command[2], "CAP")) return ActivityCapProduction;
    if (IsKeyword(command[2], "TERRAFORMING") || IsKeyword(command[2], "TF")) {
        return ActivityTerraforming;
    }
    return 0;
}

// The one classification of script lines, in the order the calculation decides it:
// ignored, switch (word 4 by CommandSet is NOT), delivery, faulty. `onlyTurn` is the turn
// whose switches SwitchesOfTurn asks for.
template <Wanted want>
[[gnu::always_inline]] inline LineReading ReadScriptLine(std::string_view line,
                                                         std::int32_t onlyTurn = 0) {
    LineReading r;
    std::string_view copy;
    if (!ReadLine(line, copy)) return r;
    if constexpr (want == Wanted::SwitchesOfTurn) {
        // The conditions of a working switch are a conjunction, so they are tested cheapest
        // first. A switch line holds the word NOT and so a letter T, which most lines (the
        // deliveries) lack; a byte search rules them out fastest. Most switch lines are for
        // other turns, which the blank-separated words tell.
        r.kind = LineReading::NoSwitch;
        if (!HoldsLetterT(copy) || !SwitchTurn(copy, r.turn) || r.turn != onlyTurn) return r;
        std::string_view command[4];
        if (!IsSwitchLine(command, CommandWords(copy, command))) return r;
        r.activity = SwitchActivity(command);
        r.kind = r.activity ? LineReading::Switch : LineReading::SwitchWithoutEffect;
        return r;
    }
    std::string_view command[4];
    const int commandCount = CommandWords(copy, command);
    if (IsSwitchLine(command, commandCount)) {
        if constexpr (want == Wanted::Deliveries) {
            r.kind = LineReading::AnySwitch;
        } else {
            r.activity = SwitchTurn(copy, r.turn) ? SwitchActivity(command) : 0;
            r.kind = r.activity ? LineReading::Switch : LineReading::SwitchWithoutEffect;
        }
        return r;
    }
    r.message = ReadDelivery(copy, command, commandCount, r);
    r.kind = r.message ? LineReading::Faulty : LineReading::Delivery;
    return r;
}

// A running total as the program keeps it, in a double.
void AddTo(double& total, double amount) {
    total = fpu::Store(static_cast<fpu::Ext>(total) + amount);
}

}  // namespace

ScriptLineDiagnosis DiagnoseScriptLine(std::string_view line) {
    const LineReading r = ReadScriptLine<Wanted::Everything>(line);
    switch (r.kind) {
        case LineReading::Delivery:
            return {ScriptLineKind::Delivery, {}, r.turn};
        case LineReading::Switch:
            return {ScriptLineKind::Switch, {}, r.turn, r.activity};
        case LineReading::SwitchWithoutEffect:
            return {ScriptLineKind::SwitchWithoutEffect, {}};
        case LineReading::Faulty:
            return {ScriptLineKind::Faulty, r.message};
        default:
            return {ScriptLineKind::Ignored, {}};
    }
}

Deliveries CollectDeliveries(LineList& script, std::int32_t turn) {
    Deliveries totals;
    const std::size_t count = script.Count();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = script.Lines()[i];
        const LineReading r = ReadScriptLine<Wanted::Deliveries>(line);
        if (r.kind == LineReading::Faulty) {
            // The mark turns the line into a comment for every later query.
            script.SetLine(i, ";" + line + " -> " + r.message);
        } else if (r.kind == LineReading::Delivery && r.turn == turn) {
            double amount = 0;
            ParseAmount(r.amount, amount);
            AddTo(r.isCol ? totals.ColDelivery : totals.CapDelivery, amount);
        }
    }
    return totals;
}

std::vector<TurnDeliveries> DeliveriesOfEachTurn(
    const std::vector<std::string>& lines,
    const std::function<bool(std::int32_t turn)>& wanted) {
    // Sorted stably by turn, the deliveries of one turn stay in the order of their lines.
    std::vector<LineReading> delivering;
    for (const std::string& line : lines) {
        const LineReading r = ReadScriptLine<Wanted::Deliveries>(line);
        if (r.kind == LineReading::Delivery && (!wanted || wanted(r.turn))) {
            delivering.push_back(r);
        }
    }
    std::stable_sort(delivering.begin(), delivering.end(),
                     [](const LineReading& a, const LineReading& b) { return a.turn < b.turn; });
    std::vector<TurnDeliveries> turns;
    for (const LineReading& r : delivering) {
        if (turns.empty() || turns.back().Turn != r.turn) turns.push_back({r.turn, {}});
        double amount = 0;
        ParseAmount(r.amount, amount);
        Deliveries& totals = turns.back().Delivered;
        AddTo(r.isCol ? totals.ColDelivery : totals.CapDelivery, amount);
    }
    return turns;
}

EnabledActivities ActivitiesEnabled(const LineList& script, std::int32_t turn) {
    EnabledActivities enabled;
    for (const std::string& line : script.Lines()) {
        const LineReading r = ReadScriptLine<Wanted::SwitchesOfTurn>(line, turn);
        if (r.kind != LineReading::Switch) continue;
        if (r.activity == ActivityCapProduction) {
            enabled.CapProduction = false;
        } else {
            enabled.Terraforming = false;
        }
        // No later line can turn an activity on again.
        if (!enabled.CapProduction && !enabled.Terraforming) break;
    }
    return enabled;
}

ScriptReading::ScriptReading(LineList& script, std::vector<ScriptMark>* marks)
    : script_(script), marks_(marks) {}

void ScriptReading::ReadIfChanged() {
    if (read_ && script_.Revision() == revision_) return;
    Read();
    read_ = true;
    revision_ = script_.Revision();
}

void ScriptReading::Read() {
    deliveryTurns_.clear();
    deliveryStarts_.clear();
    deliveryLines_.clear();
    switches_.clear();
    faulty_.clear();
    const std::size_t count = script_.Count();
    // A script is read from a file of at most a few hundred megabytes.
    if (count > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("command script too long");
    }
    // A delivery as its turn (shifted to sort as unsigned) above its line: sorted, the
    // deliveries of one turn come together and in script order.
    std::vector<std::uint64_t> deliveries;
    deliveries.reserve(count);
    std::vector<std::pair<std::int32_t, unsigned char>> switches;
    for (std::size_t i = 0; i < count; ++i) {
        const LineReading r = ReadScriptLine<Wanted::Everything>(script_.LineText(i));
        if (r.kind == LineReading::Delivery) {
            const std::uint32_t shifted = static_cast<std::uint32_t>(r.turn) ^ 0x80000000u;
            deliveries.push_back((std::uint64_t{shifted} << 32) | i);
        } else if (r.kind == LineReading::Switch) {
            switches.emplace_back(r.turn, static_cast<unsigned char>(r.activity));
        } else if (r.kind == LineReading::Faulty) {
            faulty_.push_back(static_cast<std::uint32_t>(i));
        }
    }
    std::sort(deliveries.begin(), deliveries.end());
    deliveryLines_.reserve(deliveries.size());
    for (const std::uint64_t key : deliveries) {
        const auto turn =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32) ^ 0x80000000u);
        if (deliveryTurns_.empty() || deliveryTurns_.back() != turn) {
            deliveryTurns_.push_back(turn);
            deliveryStarts_.push_back(static_cast<std::uint32_t>(deliveryLines_.size()));
        }
        deliveryLines_.push_back(static_cast<std::uint32_t>(key & 0xFFFFFFFFu));
    }
    deliveryStarts_.push_back(static_cast<std::uint32_t>(deliveryLines_.size()));
    std::vector<std::uint64_t>().swap(deliveries);

    std::sort(switches.begin(), switches.end());
    for (const auto& [turn, activity] : switches) {
        if (switches_.empty() || switches_.back().first != turn) switches_.emplace_back(turn, 0);
        switches_.back().second |= activity;
    }
}

Deliveries ScriptReading::CollectDeliveries(std::int32_t turn) {
    ReadIfChanged();
    if (!faulty_.empty()) {
        // The first pass after a reading marks every faulty line, as the pass over the
        // whole script does; the marks make them comments, so none is left for later.
        for (const std::uint32_t index : faulty_) {
            const std::string line(script_.LineText(index));
            const LineReading r = ReadScriptLine<Wanted::Deliveries>(line);
            script_.SetLine(index, ";" + line + " -> " + r.message);
            if (marks_) marks_->push_back({index, r.message});
        }
        std::vector<std::uint32_t>().swap(faulty_);
        revision_ = script_.Revision();
    }
    Deliveries totals;
    const auto found = std::lower_bound(deliveryTurns_.begin(), deliveryTurns_.end(), turn);
    if (found == deliveryTurns_.end() || *found != turn) return totals;
    const auto k = static_cast<std::size_t>(found - deliveryTurns_.begin());
    for (std::uint32_t j = deliveryStarts_[k]; j < deliveryStarts_[k + 1]; ++j) {
        const LineReading r =
            ReadScriptLine<Wanted::Deliveries>(script_.LineText(deliveryLines_[j]));
        double amount = 0;
        ParseAmount(r.amount, amount);
        AddTo(r.isCol ? totals.ColDelivery : totals.CapDelivery, amount);
    }
    return totals;
}

EnabledActivities ScriptReading::ActivitiesEnabled(std::int32_t turn) {
    ReadIfChanged();
    EnabledActivities enabled;
    const auto found = std::lower_bound(switches_.begin(), switches_.end(), turn,
                                        [](const std::pair<std::int32_t, unsigned char>& s,
                                           std::int32_t t) { return s.first < t; });
    if (found != switches_.end() && found->first == turn) {
        enabled.CapProduction = (found->second & ActivityCapProduction) == 0;
        enabled.Terraforming = (found->second & ActivityTerraforming) == 0;
    }
    return enabled;
}

bool IsActivityEnabled(const LineList& script, std::int32_t turn, int kind) {
    const EnabledActivities enabled = ActivitiesEnabled(script, turn);
    if (kind == ActivityCapProduction) return enabled.CapProduction;
    if (kind == ActivityTerraforming) return enabled.Terraforming;
    return true;
}

}  // namespace kvorn
