#include "simulation/command_script.h"

#include <cstring>
#include <string>
#include <string_view>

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
bool ReadLine(const std::string& line, std::string_view& copy) {
    copy = script::TrimBlanks(line);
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

// Sign, digits and at most one point, with a digit somewhere, short enough to lie far
// inside the range of reals: ParseReal accepts every such word.
bool IsPlainDecimal(std::string_view word) {
    if (word.empty() || word.size() > 20) return false;
    std::size_t i = (word[0] == '+' || word[0] == '-') ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (; i < word.size(); ++i) {
        const char c = word[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Whether the amount is a real number; its value only when `needValue`, since most lines
// belong to other turns and only need checking.
bool ParseAmount(std::string_view word, bool needValue, double& amount) {
    if (!needValue && IsPlainDecimal(word)) return true;
    return ParseReal(word, amount, '.');
}

// Checks the delivery grammar of a line that is not a switch line. Gives the message of the
// first failure, or nullptr for a valid line; `command` holds its words by CommandSet.
const char* ReadDelivery(std::string_view copy, const std::string_view (&command)[4],
                         int commandCount, std::int32_t turn, bool& forTurn, bool& isCol,
                         double& amount) {
    std::string_view blank[2];
    const int blankCount = BlankWords(copy, blank);
    if (blankCount < 1 || !IsKeyword(blank[0], "ON")) return "Error. ON expected";
    if (blankCount < 2) return "Error. NumTurn expected";
    std::int32_t lineTurn = 0;
    if (!ParseTurn(blank[1], lineTurn)) return "Error. Number(NumTurn) expected";
    if (commandCount < 3) return "Error. TypeCargo expected";
    isCol = IsKeyword(command[2], "COL");
    if (!isCol && !IsKeyword(command[2], "CAP")) return "Error. Unknown TypeCargo (COL or CAP)";
    if (commandCount < 4) return "Error. Value of Cargo expected";
    forTurn = lineTurn == turn;
    if (!ParseAmount(command[3], forTurn, amount)) return "Error. Number(Value of Cargo) expected";
    return nullptr;
}

bool HoldsLetterT(std::string_view copy) {
    return std::memchr(copy.data(), 'T', copy.size()) != nullptr ||
           std::memchr(copy.data(), 't', copy.size()) != nullptr;
}

// A running total as the program keeps it, in a double.
void AddTo(double& total, double amount) {
    total = fpu::Store(static_cast<fpu::Ext>(total) + amount);
}

}  // namespace

Deliveries CollectDeliveries(LineList& script, std::int32_t turn) {
    Deliveries totals;
    const std::size_t count = script.Count();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = script.Lines()[i];
        std::string_view copy;
        if (!ReadLine(line, copy)) continue;
        std::string_view command[4];
        const int commandCount = CommandWords(copy, command);
        // A switch line is left to IsActivityEnabled, whether it takes effect or not.
        if (commandCount == 4 && IsKeyword(command[3], "NOT")) continue;
        bool forTurn = false;
        bool isCol = false;
        double amount = 0;
        if (const char* message =
                ReadDelivery(copy, command, commandCount, turn, forTurn, isCol, amount)) {
            // The mark turns the line into a comment for every later query.
            script.SetLine(i, ";" + line + " -> " + message);
        } else if (forTurn) {
            AddTo(isCol ? totals.ColDelivery : totals.CapDelivery, amount);
        }
    }
    return totals;
}

bool IsActivityEnabled(const LineList& script, std::int32_t turn, int kind) {
    for (const std::string& line : script.Lines()) {
        std::string_view copy;
        if (!ReadLine(line, copy)) continue;
        // The tests are independent and only their conjunction counts, so they run cheapest
        // first. A switch line holds the word NOT and so a letter T, which most lines (the
        // deliveries) lack; a byte search rules them out fastest.
        if (!HoldsLetterT(copy)) continue;
        std::string_view blank[2];
        if (BlankWords(copy, blank) < 2 || !IsKeyword(blank[0], "ON")) continue;
        std::int32_t lineTurn = 0;
        if (!ParseTurn(blank[1], lineTurn) || lineTurn != turn) continue;
        std::string_view command[4];
        if (CommandWords(copy, command) < 4 || !IsKeyword(command[3], "NOT")) continue;
        // One switch is enough; no later line can turn the activity on again.
        if (kind == ActivityCapProduction && IsKeyword(command[2], "CAP")) return false;
        if (kind == ActivityTerraforming &&
            (IsKeyword(command[2], "TERRAFORMING") || IsKeyword(command[2], "TF"))) {
            return false;
        }
    }
    return true;
}

}  // namespace kvorn
