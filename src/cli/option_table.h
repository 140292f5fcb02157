#pragma once
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/calculator_options.h"
#include "cli/mode_run.h"

// kvorn-calc's command line as two tables, one row an option and one row a mode: the
// parser (parse_arguments.cpp) and --help (help_mode.cpp) are both made from them, and a
// test holds the manual page's list of options to them. How to add a mode: option_table.cpp.
namespace kvorn {

class ModeSet {
  public:
    constexpr ModeSet() = default;
    constexpr ModeSet(std::initializer_list<Mode> modes) {
        for (const Mode mode : modes) bits_ |= Bit(mode);
    }
    constexpr bool Has(Mode mode) const { return (bits_ & Bit(mode)) != 0; }

  private:
    static constexpr unsigned Bit(Mode mode) { return 1u << static_cast<unsigned>(mode); }
    unsigned bits_ = 0;
};

// What an option takes after it: nothing; one value (also written --name=value); or the
// words of a mode (--seek TARGET GOAL), never with "=".
enum class Takes { Nothing, Value, Words };

// Where --help lists an option.
enum class HelpSection { Variant, Planner, Game, Program };

// Reads the words an option takes into the options; on a mistake names it in `problem` and
// gives false.
using TakeWords = bool (*)(CalculatorOptions& options, std::span<const std::string> words,
                           std::string& problem);

struct OptionRow {
    std::string_view Name{};       // as written: "--max-size"
    std::string_view ShortName{};  // another way to write it ("-h"), or empty
    Takes What = Takes::Nothing;
    std::string_view Arguments{};        // the words it takes as --help names them, a blank apart
    std::string_view Needs = "a value";  // "NAME needs ..." when they are missing
    std::optional<Mode> Chooses{};       // the mode it chooses, if any
    ModeSet Serves{};                    // else the modes it goes with
    HelpSection Section = HelpSection::Variant;
    std::string_view Help{};   // its lines in --help; empty: told in another option's lines
    TakeWords Take = nullptr;  // what it sets, if anything
};

// The directories a mode takes: none (it answers at once, whatever else the line holds),
// one DIR, or DIR...
enum class Directories { None, One, Many };

struct ModeRow {
    Mode What = Mode::Table;
    int (*Run)(const ModeRun& run) = nullptr;
    std::string_view Usage{};        // its line of "Usage:" after "kvorn-calc ", or empty
    std::string_view Description{};  // its paragraph in --help before the options, or empty
    // The modes of one group (the planner's) are named one at a time: "one of --seek,
    // --what-if and --best-turn at a time".
    std::string_view Group{};
    // Beside an earlier mode, the start of "...: leave out --save".
    std::string_view Refusal{};
    Directories Dirs = Directories::One;
};

std::span<const OptionRow> OptionTable();
std::span<const ModeRow> ModeTable();
const ModeRow& ModeRowOf(Mode mode);

// A word of --help that is no option (TARGET, GOAL).
struct HelpWord {
    std::string_view Word{};
    std::string_view Help{};
};

// A section of --help's options: its heading, and the words it tells after them.
struct HelpSectionRow {
    HelpSection Section = HelpSection::Variant;
    std::string_view Heading{};
    std::span<const HelpWord> Words{};
};
std::span<const HelpSectionRow> HelpSections();

// The arguments after the program name read by the tables; on a mistake gives nothing and
// names it in `problem`.
std::optional<CalculatorOptions> ParseArguments(const std::vector<std::string>& args,
                                                std::string& problem);

// What --help prints.
std::string HelpText();

// "a", "a and b", "a, b and c".
std::string JoinedWithAnd(const std::vector<std::string_view>& names);

}  // namespace kvorn
