#include "cli/calculator.h"

#include <charconv>
#include <new>
#include <optional>
#include <ostream>

#include "build_info.h"
#include "cli/calculator_options.h"
#include "cli/exit_status.h"
#include "cli/mode_run.h"
#include "cli/planner_command.h"
#include "cli/terminal_text.h"
#include "text/real_number.h"
#include "user_locale/user_locale.h"

namespace kvorn {

namespace {

constexpr const char* UsageText =
    "Usage: kvorn-calc [--utf8 | --cp1251 | --csv] [--save] [--max-size N] [--] DIR\n"
    "       kvorn-calc --summary [--utf8 | --cp1251 | --csv] [--max-size N] [--] DIR...\n"
    "       kvorn-calc --seek TARGET GOAL [--max V] [options] DIR\n"
    "       kvorn-calc --what-if TARGET FROM TO STEP [--at T] [options] DIR\n"
    "       kvorn-calc --best-turn N|new:cap|new:tf [options] DIR\n"
    "Recalculates the variant stored in the directory DIR, as the Calculate button does,\n"
    "and prints the result table.\n"
    "With --summary, calculates every DIR in turn (saving nothing) and prints one line for\n"
    "each: game, planet, name, variant, start turn, last turn, the last note or the error,\n"
    "and Pop, IND and CAP at the end.\n"
    "  --utf8        print UTF-8 (the default in a UTF-8 locale)\n"
    "  --cp1251      print code page 1251 (the default in any other locale)\n"
    "  --csv         print the table as CSV for a spreadsheet: comma-separated, a header\n"
    "                row of the column names with \"note\" last, \".\" as the decimal\n"
    "                point, UTF-8, LF\n"
    "  --save        save the variant and its report back into DIR\n"
    "  --summary     compare the variants in the directories DIR...\n"
    "  --max-size N  size ceiling of terraforming (default: MaxSizePlanet of section\n"
    "                COMMON in DIR's Kvorn_1.ini, else 2500)\n"
    "The planner (saves nothing) calculates the variant in DIR many times:\n"
    "  --seek TARGET GOAL   the smallest value of TARGET that meets GOAL; prints the value,\n"
    "                \"last turn: N\" with the run's last note, then its table. Amounts are\n"
    "                searched from 0 to --max V (default 1000000) by bisection, to two\n"
    "                decimals; turns on every turn from the start turn + 1 to + 301.\n"
    "                \"not exhaustive: ...\" on stderr when the goal proved not monotone.\n"
    "  --what-if TARGET FROM TO STEP   one line per value (at most 1000): value,\n"
    "                last_turn, complete, pop, col, ind, cap (with terraforming size, res;\n"
    "                with --at T pop_at_T, col_at_T, ind_at_T, cap_at_T), note\n"
    "  --best-turn N|new:cap|new:tf   every turn for switch line N, or for a new\n"
    "                \"ON t CAP = NOT\" / \"ON t TF = NOT\": turn, last_turn, complete, note;\n"
    "                then \"best: T\", the earliest completion (ties to the earlier turn)\n"
    "  TARGET        size, res, pop, col, ind, cap (a starting value), line:N (the amount\n"
    "                of script line N, counted from 1 over COL_CAP.txt), turn:N (the turn\n"
    "                of line N), new:col@t or new:cap@t (a new line \"ON t COL = x\")\n"
    "  GOAL          complete-by:T (\"The End.  CAP=POP\" on a turn <= T), COLUMN>=V@T\n"
    "                (a row up to turn T shows at least V; COLUMN pop, col, ind, cap,\n"
    "                size; e.g. cap>=500@40), earliest (turn targets only)\n"
    "  --help        show this help\n"
    "  --version     show the program's version\n"
    "Exit codes: 0 done, 1 the calculation or a file failed (with --summary: of any DIR),\n"
    "2 bad arguments, 3 no value in the range meets the goal (the best reached is shown).\n";

// Parses the arguments; on a mistake gives nothing and names it in `problem`.
std::optional<CalculatorOptions> ParseArguments(const std::vector<std::string>& args, std::string& problem) {
    CalculatorOptions options;
    bool optionsEnded = false;
    auto takeMaxSize = [&](const std::string& text) {
        double value = 0.0;
        if (!ParseReal(text, value)) {
            problem =
                "--max-size needs a number with \".\" as the decimal point, not '" + text + "'";
            return false;
        }
        options.maxSize = value;
        return true;
    };
    // The planner's modes take their words right after them; its options may stand anywhere.
    std::optional<double> bound;
    std::optional<std::int32_t> atTurn;
    auto takePlanner = [&](const std::string& mode, std::size_t& i) {
        const std::size_t words = mode == "--seek" ? 2 : mode == "--what-if" ? 4 : 1;
        if (options.planner) {
            problem = "one of --seek, --what-if and --best-turn at a time";
            return false;
        }
        if (i + words >= args.size()) {
            problem = mode + (mode == "--seek"        ? " needs TARGET GOAL"
                              : mode == "--what-if" ? " needs TARGET FROM TO STEP"
                                                    : " needs a line number, new:cap or new:tf");
            return false;
        }
        PlannerRequest request;
        request.What = mode == "--seek"      ? PlannerRequest::Mode::Seek
                       : mode == "--what-if" ? PlannerRequest::Mode::WhatIf
                                             : PlannerRequest::Mode::BestTurn;
        request.TargetText = args[i + 1];
        if (mode == "--seek") request.GoalText = args[i + 2];
        if (mode == "--what-if") {
            double* numbers[] = {&request.From, &request.To, &request.Step};
            const char* names[] = {"FROM", "TO", "STEP"};
            for (int n = 0; n < 3; ++n) {
                const std::string& text = args[i + 2 + static_cast<std::size_t>(n)];
                if (!ParseReal(text, *numbers[n])) {
                    problem = std::string("--what-if needs a number with \".\" as the decimal "
                                          "point for ") +
                              names[n] + ", not '" + text + "'";
                    return false;
                }
            }
        }
        i += words;
        options.planner = request;
        return true;
    };
    auto takePlannerOption = [&](const std::string& option, const std::string& text) {
        if (option == "--max") {
            double value = 0;
            if (!ParseReal(text, value) || value < 0) {
                problem = "--max needs a number of at least 0 with \".\" as the decimal point, "
                          "not '" + text + "'";
                return false;
            }
            bound = value;
        } else {
            std::int32_t turn = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), turn);
            if (error != std::errc() || end != text.data() + text.size()) {
                problem = "--at needs a turn, not '" + text + "'";
                return false;
            }
            atTurn = turn;
        }
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            if (arg == "--") {
                optionsEnded = true;
            } else if (arg == "--help" || arg == "-h") {
                options.help = true;
            } else if (arg == "--version") {
                options.version = true;
            } else if (arg == "--utf8") {
                options.utf8 = true;
            } else if (arg == "--cp1251") {
                options.utf8 = false;
            } else if (arg == "--save") {
                options.save = true;
            } else if (arg == "--summary") {
                options.summary = true;
            } else if (arg == "--csv") {
                options.csv = true;
            } else if (arg == "--seek" || arg == "--what-if" || arg == "--best-turn") {
                if (!takePlanner(arg, i)) return std::nullopt;
            } else if (arg == "--max" || arg == "--at") {
                if (i + 1 == args.size()) {
                    problem = arg + " needs a value";
                    return std::nullopt;
                }
                if (!takePlannerOption(arg, args[++i])) return std::nullopt;
            } else if (arg.rfind("--max=", 0) == 0 || arg.rfind("--at=", 0) == 0) {
                const std::size_t equals = arg.find('=');
                if (!takePlannerOption(arg.substr(0, equals), arg.substr(equals + 1))) {
                    return std::nullopt;
                }
            } else if (arg == "--max-size") {
                if (i + 1 == args.size()) {
                    problem = "--max-size needs a value";
                    return std::nullopt;
                }
                if (!takeMaxSize(args[++i])) return std::nullopt;
            } else if (arg.rfind("--max-size=", 0) == 0) {
                if (!takeMaxSize(arg.substr(11))) return std::nullopt;
            } else {
                problem = "unknown option " + arg;
                return std::nullopt;
            }
            continue;
        }
        options.dirs.push_back(arg);
    }
    if (options.help || options.version) return options;
    if (bound && !(options.planner && options.planner->What == PlannerRequest::Mode::Seek)) {
        problem = "--max belongs to --seek";
        return std::nullopt;
    }
    if (atTurn && !(options.planner && options.planner->What == PlannerRequest::Mode::WhatIf)) {
        problem = "--at belongs to --what-if";
        return std::nullopt;
    }
    if (options.planner) {
        options.planner->Bound = bound;
        options.planner->AtTurn = atTurn;
        if (options.summary || options.save) {
            problem = std::string("the planner saves nothing and takes one directory: leave out ") +
                      (options.summary ? "--summary" : "--save");
            return std::nullopt;
        }
    }
    if (options.dirs.empty()) {
        problem = "no variant directory given";
        return std::nullopt;
    }
    // CSV is UTF-8 on every system: a code page asked for beside it would be ignored.
    if (options.csv && options.utf8 == false) {
        problem = "--csv is always UTF-8: leave out --cp1251";
        return std::nullopt;
    }
    if (options.summary && options.save) {
        problem = "--summary saves nothing: leave out --save";
        return std::nullopt;
    }
    if (!options.summary && options.dirs.size() > 1) {
        problem = "only one directory, please: " + options.dirs[1];
        return std::nullopt;
    }
    return options;
}

// The in-memory platform with the user's date format and decimal separator, from the same
// locale data as the window's, so that kvorn-calc reads the starting values the window saved.
class UserLocalePlatform final : public MemoryPlatform {
  public:
    std::string NowText() override { return UserNowText(); }
    char DecimalSeparator() override { return UserDecimalSeparator(); }
    char GroupSeparator() override { return UserGroupSeparator(); }
};

int RunCalculatorOrThrow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                         MemoryPlatform& platform, bool utf8ByDefault);

}  // namespace

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    UserLocalePlatform platform;
    return RunCalculator(args, out, err, platform, UserLocaleIsUtf8());
}

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  MemoryPlatform& platform, bool utf8ByDefault) {
    try {
        return RunCalculatorOrThrow(args, out, err, platform, utf8ByDefault);
    } catch (const std::bad_alloc&) {
        // Anywhere else (printing, saving): everything taken is given back by the unwinding.
        err << MessagePrefix << OutOfMemoryText << "\n";
        return ExitFailed;
    }
}

namespace {

int RunCalculatorOrThrow(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                         MemoryPlatform& platform, bool utf8ByDefault) {
    std::string problem;
    const std::optional<CalculatorOptions> options = ParseArguments(args, problem);
    if (!options) {
        err << MessagePrefix << problem << "\n" << TryHelp;
        return ExitUsage;
    }
    if (options->help) {
        out << UsageText;
        return ExitDone;
    }
    if (options->version) {
        out << "kvorn-calc " << build_info::VersionText << "\n";
        return ExitDone;
    }
    const ModeRun run{*options, options->utf8.value_or(utf8ByDefault), out, err, platform};
    if (options->summary) return RunSummaryMode(run);
    if (options->planner) {
        switch (options->planner->What) {
            case PlannerRequest::Mode::Seek:
                return RunSeekMode(run);
            case PlannerRequest::Mode::WhatIf:
                return RunWhatIfMode(run);
            case PlannerRequest::Mode::BestTurn:
                return RunBestTurnMode(run);
        }
    }
    return options->save ? RunSaveMode(run) : RunTableMode(run);
}

}  // namespace

}  // namespace kvorn
