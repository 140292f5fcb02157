#include <algorithm>

#include "cli/option_table.h"

namespace kvorn {

namespace {

const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : OptionTable()) {
        if (row.Name == name || (!row.ShortName.empty() && row.ShortName == name)) return &row;
    }
    return nullptr;
}

// The option that chooses the mode, as the command line writes it.
std::string_view ChooserOf(Mode mode) {
    for (const OptionRow& row : OptionTable()) {
        if (row.Chooses == mode) return row.Name;
    }
    return {};
}

std::size_t CountWords(std::string_view text) {
    return text.empty() ? 0
                        : 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), ' '));
}

// "one of --seek, --what-if and --best-turn at a time"
std::string OneOfGroup(std::string_view group) {
    std::vector<std::string_view> names;
    for (const ModeRow& mode : ModeTable()) {
        if (mode.Group == group) names.push_back(ChooserOf(mode.What));
    }
    return "one of " + JoinedWithAnd(names) + " at a time";
}

// The modes the command line names, each once.
struct NamedModes {
    std::vector<Mode> Modes;
    bool Has(Mode mode) const { return std::find(Modes.begin(), Modes.end(), mode) != Modes.end(); }
    bool HasGroup(std::string_view group) const {
        return std::any_of(Modes.begin(), Modes.end(),
                           [&](Mode mode) { return ModeRowOf(mode).Group == group; });
    }
};

}  // namespace

std::optional<CalculatorOptions> ParseArguments(const std::vector<std::string>& args,
                                                std::string& problem) {
    CalculatorOptions options;
    NamedModes named;
    std::vector<const OptionRow*> given;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.Dirs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const OptionRow* row = FindOption(arg);
        std::optional<std::string> value;  // of --name=value
        if (!row) {
            const std::size_t equals = arg.find('=');
            row = equals == std::string::npos ? nullptr : FindOption(arg.substr(0, equals));
            if (!row || row->What != Takes::Value) {
                problem = "unknown option " + arg;
                return std::nullopt;
            }
            value = arg.substr(equals + 1);
        }
        if (row->Chooses) {
            const std::string_view group = ModeRowOf(*row->Chooses).Group;
            if (!group.empty() && named.HasGroup(group)) {
                problem = OneOfGroup(group);
                return std::nullopt;
            }
            if (!named.Has(*row->Chooses)) named.Modes.push_back(*row->Chooses);
        }
        std::vector<std::string> words;
        if (value) {
            words.push_back(*value);
        } else if (row->What != Takes::Nothing) {
            const std::size_t count = row->What == Takes::Value ? 1 : CountWords(row->Arguments);
            if (i + count >= args.size()) {
                problem = std::string(row->Name) + " needs " + std::string(row->Needs);
                return std::nullopt;
            }
            words.assign(args.begin() + static_cast<std::ptrdiff_t>(i + 1),
                         args.begin() + static_cast<std::ptrdiff_t>(i + 1 + count));
            i += count;
        }
        if (row->Take && !row->Take(options, words, problem)) return std::nullopt;
        given.push_back(row);
    }

    // Of two modes named together, the later row of the mode table runs.
    for (const ModeRow& mode : ModeTable()) {
        if (named.Has(mode.What)) options.Chosen = mode.What;
    }
    const ModeRow& chosen = ModeRowOf(options.Chosen);
    if (chosen.Dirs == Directories::None) return options;
    // An option given to a mode it does not serve, in the order of the table: "--max belongs
    // to --seek".
    for (const OptionRow& row : OptionTable()) {
        if (row.Chooses || row.Serves.Has(options.Chosen) ||
            std::find(given.begin(), given.end(), &row) == given.end()) {
            continue;
        }
        std::vector<std::string_view> modes;
        for (const ModeRow& mode : ModeTable()) {
            // The table of DIR alone is chosen by no option.
            if (row.Serves.Has(mode.What) && !ChooserOf(mode.What).empty()) {
                modes.push_back(ChooserOf(mode.What));
            }
        }
        problem = std::string(row.Name) + " belongs to " + JoinedWithAnd(modes);
        return std::nullopt;
    }
    // Another mode named: the latest of them is to be left out.
    const std::span<const ModeRow> modes = ModeTable();
    for (auto other = modes.rbegin(); other != modes.rend(); ++other) {
        if (other->What == options.Chosen || !named.Has(other->What)) continue;
        const std::string refusal = chosen.Refusal.empty()
                                        ? std::string(ChooserOf(options.Chosen)) + " goes alone"
                                        : std::string(chosen.Refusal);
        problem = refusal + ": leave out " + std::string(ChooserOf(other->What));
        return std::nullopt;
    }
    if (options.Dirs.empty()) {
        problem = "no variant directory given";
        return std::nullopt;
    }
    // CSV is UTF-8 on every system: a code page asked for beside it would be ignored.
    if (options.Csv && options.Utf8 == false) {
        problem = "--csv is always UTF-8: leave out --cp1251";
        return std::nullopt;
    }
    if (chosen.Dirs == Directories::One && options.Dirs.size() > 1) {
        problem = "only one directory, please: " + options.Dirs[1];
        return std::nullopt;
    }
    return options;
}

}  // namespace kvorn
