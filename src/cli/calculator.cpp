#include "cli/calculator.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "build_info.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/summary.h"
#include "cli/terminal_text.h"
#include "comparison/variant_calculation.h"
#include "form/platform_error.h"
#include "settings/files.h"
#include "settings/text_file.h"
#include "simulation/report.h"
#include "simulation/result_table_csv.h"
#include "text/native_name.h"
#include "text/real_number.h"
#include "user_locale/user_locale.h"
#include "variants/variant_store.h"

namespace kvorn {

namespace {

constexpr const char* UsageText =
    "Usage: kvorn-calc [--utf8 | --cp1251 | --csv] [--save] [--max-size N] [--] DIR\n"
    "       kvorn-calc --summary [--utf8 | --cp1251 | --csv] [--max-size N] [--] DIR...\n"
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
    "  --help        show this help\n"
    "  --version     show the program's version\n"
    "Exit codes: 0 done, 1 the calculation or a file failed (with --summary: of any DIR),\n"
    "2 bad arguments.\n";

// A usage error is one line, then where to look.
constexpr const char* TryHelp = "Try 'kvorn-calc --help'.\n";

struct Options {
    bool help = false;
    bool version = false;
    std::optional<bool> utf8;  // chosen by --utf8 or --cp1251, the last one given
    bool save = false;
    bool summary = false;
    bool csv = false;
    std::optional<double> maxSize;
    std::vector<std::string> dirs;
};

// Parses the arguments; on a mistake gives nothing and names it in `problem`.
std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::string& problem) {
    Options options;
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

void PrintLines(const std::vector<std::string>& lines, bool utf8, std::ostream& out) {
    for (const std::string& line : lines) out << TerminalText(line, utf8) << "\n";
}

// The in-memory platform with the user's date format and decimal separator, from the same
// locale data as the window's, so that kvorn-calc reads the starting values the window saved.
class UserLocalePlatform final : public MemoryPlatform {
  public:
    std::string NowText() override { return UserNowText(); }
    char DecimalSeparator() override { return UserDecimalSeparator(); }
    char GroupSeparator() override { return UserGroupSeparator(); }
};

}  // namespace

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    UserLocalePlatform platform;
    return RunCalculator(args, out, err, platform, UserLocaleIsUtf8());
}

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  MemoryPlatform& platform, bool utf8ByDefault) {
    std::string problem;
    const std::optional<Options> options = ParseArguments(args, problem);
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
    const bool utf8 = options->utf8.value_or(utf8ByDefault);
    if (options->summary) {
        return RunSummary(options->dirs, utf8, options->maxSize, out, err, platform, options->csv);
    }
    // The argument is a name of the file system, and stays one.
    const std::filesystem::path given = PathFromArgument(options->dirs.front());
    std::error_code ec;
    if (!std::filesystem::is_directory(given, ec)) {
        err << MessagePrefix << "no such directory: " << options->dirs.front() << "\n" << TryHelp;
        return ExitUsage;
    }
    const std::filesystem::path dir = AsDirectory(given);

    VariantCalculation calculation(platform);
    const VariantCalculation::Outcome outcome = calculation.Run(given, options->maxSize);
    if (outcome == VariantCalculation::Outcome::NotLoaded) {
        err << MessagePrefix << TerminalError(*calculation.Failure(), utf8) << "\n";
        return ExitFailed;
    }
    // After a starting value that does not convert the memo is empty; after an arithmetic
    // fault it holds what the run wrote; after a complete run, the footer lines as well.
    // The CSV holds the rows written, whichever way the run ended.
    if (options->csv) {
        out << TerminalText(ResultTableCsv(ReadResultTable(calculation.Table())), true);
    } else {
        PrintLines(calculation.Form().Memo1().Lines(), utf8, out);
    }
    for (const auto& [number, message] : calculation.MarkedLines()) {
        err << MessagePrefix << "line " << number << ": " << TerminalText(message, utf8) << "\n";
    }
    if (outcome == VariantCalculation::Outcome::Failed) {
        err << MessagePrefix << TerminalError(*calculation.Failure(), utf8) << "\n";
        return ExitFailed;
    }

    if (!options->save) return ExitDone;
    Session& session = calculation.CalculationSession();
    MemoryForm& form = calculation.Form();
    try {
        // As the Calculate button saves into a variant directory: the fields normalised
        // first, then the variant, then the report beside it.
        MakeVariantDir(session);
        SaveVariant(session, dir);
        WriteTextLines(dir / PathFromCp1251(ReportFileName(session)), form.Memo3().Lines());
    } catch (const PlatformError& e) {
        err << MessagePrefix << TerminalError(e, utf8) << "\n";
        return ExitFailed;
    }
    return ExitDone;
}

}  // namespace kvorn
