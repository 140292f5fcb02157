#include "cli/calculator.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

#include "encoding/cp1251.h"
#include "form/platform_error.h"
#include "notes/note_forms.h"
#include "settings/files.h"
#include "settings/native_path.h"
#include "settings/text_file.h"
#include "simulation/calculation_run.h"
#include "simulation/report.h"
#include "text/real_number.h"
#include "variants/variant_store.h"

namespace kvorn {

namespace {

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

constexpr const char* UsageText =
    "Usage: kvorn-calc [--utf8] [--save] [--max-size N] [--] DIR\n"
    "Recalculates the variant stored in the directory DIR, as the Calculate button does,\n"
    "and prints the result table.\n"
    "  --utf8        print UTF-8 instead of code page 1251\n"
    "  --save        save the variant and its report back into DIR\n"
    "  --max-size N  size ceiling of terraforming (default: MaxSizePlanet of section\n"
    "                COMMON in DIR's Kvorn_1.ini, else 2500)\n"
    "  --help        show this help\n"
    "Exit codes: 0 done, 1 the calculation or a file failed, 2 bad arguments.\n";

struct Options {
    bool help = false;
    bool utf8 = false;
    bool save = false;
    std::optional<double> maxSize;
    std::string dir;
};

// Parses the arguments; on a mistake gives nothing and names it in `problem`.
std::optional<Options> ParseArguments(const std::vector<std::string>& args, std::string& problem) {
    Options options;
    bool haveDir = false;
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
            } else if (arg == "--utf8") {
                options.utf8 = true;
            } else if (arg == "--save") {
                options.save = true;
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
        if (haveDir) {
            problem = "only one directory, please: " + arg;
            return std::nullopt;
        }
        options.dir = arg;
        haveDir = true;
    }
    if (!haveDir && !options.help) {
        problem = "no variant directory given";
        return std::nullopt;
    }
    return options;
}

// The terminal's view of a CP1251 text.
class Printer {
  public:
    explicit Printer(bool utf8) : utf8_(utf8) {}
    std::string operator()(const std::string& text) const {
        return utf8_ ? FromCp1251(text).toStdString() : text;
    }

  private:
    bool utf8_;
};

// Every line the run marked in place, with its number counted from 1. The run only ever
// replaces lines, so the script keeps its length.
void ReportMarkedLines(const std::vector<std::string>& before, const Memo& after,
                       const Printer& print, std::ostream& err) {
    const std::size_t count = std::min(before.size(), after.Count());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& line = after.Line(i);
        if (line == before[i]) continue;
        const std::string marked = ";" + before[i] + " -> ";
        const std::string message = line.rfind(marked, 0) == 0 ? line.substr(marked.size()) : line;
        err << "line " << (i + 1) << ": " << print(message) << "\n";
    }
}

void PrintLines(const Memo& memo, const Printer& print, std::ostream& out) {
    for (const std::string& line : memo.Lines()) out << print(line) << "\n";
}

}  // namespace

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    MemoryPlatform platform;
    return RunCalculator(args, out, err, platform);
}

int RunCalculator(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                  MemoryPlatform& platform) {
    std::string problem;
    const std::optional<Options> options = ParseArguments(args, problem);
    if (!options) {
        err << "kvorn-calc: " << problem << "\n" << UsageText;
        return ExitUsage;
    }
    if (options->help) {
        out << UsageText;
        return ExitDone;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(options->dir, ec)) {
        err << "kvorn-calc: no such directory: " << options->dir << "\n" << UsageText;
        return ExitUsage;
    }
    // The argument is a name of the file system; the core works on CP1251 names.
    std::string dir = FromNativePath(options->dir);
    if (dir.back() != PathSeparator) dir += PathSeparator;

    const Printer print(options->utf8);
    MemoryForm form;
    Session session(form, platform);
    BindHandlers(session);
    // A fresh window shows the note form; a variant stored without a note keeps it.
    form.MemoNote().SetLines(NoteFormLines());
    // The variant directory stands in for the home directory: nothing outside it is read
    // or written.
    session.State.HomeDir = dir;
    try {
        LoadVariant(session, dir);
    } catch (const PlatformError& e) {
        err << print(e.what()) << "\n";
        return ExitFailed;
    }
    session.State.MaxSizePlanet =
        options->maxSize ? *options->maxSize
                         : IniReadFloat(dir + SettingsFileName, "COMMON", "MaxSizePlanet", 2500.0);

    const std::vector<std::string> scriptBefore = form.Memo2().Lines();
    // The stored table is no output: after a starting value that does not convert, the
    // memo stays empty; after an arithmetic fault it holds what the run wrote.
    form.Memo1().Clear();
    try {
        RunCalculation(session);
    } catch (const PlatformError& e) {
        PrintLines(form.Memo1(), print, out);
        ReportMarkedLines(scriptBefore, form.Memo2(), print, err);
        err << print(e.what()) << "\n";
        return ExitFailed;
    }
    AssembleReport(session);
    PrintLines(form.Memo1(), print, out);
    ReportMarkedLines(scriptBefore, form.Memo2(), print, err);

    if (!options->save) return ExitDone;
    try {
        // As the Calculate button saves into a variant directory: the fields normalised
        // first, then the variant, then the report beside it.
        MakeVariantDir(session);
        SaveVariant(session, dir);
        WriteTextLines(dir + ReportFileName(session), form.Memo3().Lines());
    } catch (const PlatformError& e) {
        err << print(e.what()) << "\n";
        return ExitFailed;
    }
    return ExitDone;
}

}  // namespace kvorn
