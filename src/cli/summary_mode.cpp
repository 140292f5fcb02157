#include <filesystem>
#include <optional>
#include <ostream>
#include <utility>

#include "cli/exit_status.h"
#include "cli/mode_run.h"
#include "cli/summary_table.h"
#include "cli/terminal_text.h"
#include "comparison/variant_summary.h"
#include "encoding/platform_error.h"
#include "platform/command_line.h"
#include "settings/files.h"
#include "text/csv.h"

namespace kvorn {

// Every variant directory calculated as `kvorn-calc DIR` does, saving nothing, and one aligned
// line per variant for comparing them (cli/summary_table.h), or with --csv the same as CSV in
// UTF-8. The script lines a run marked go to Err, each as "kvorn-calc: DIR: line N: message".
// A directory that fails is reported on its line and the others still run: ExitFailed when
// any failed, else ExitDone.
int RunSummaryMode(const ModeRun& run) {
    const std::vector<std::string>& dirs = run.Given.Dirs;
    const std::optional<double> maxSize = run.Given.MaxSize;
    const bool csv = run.Given.Csv;
    const bool utf8 = csv || run.Utf8;
    std::ostream& out = run.Out;
    std::ostream& err = run.Err;
    MemoryPlatform& platform = run.Platform;
    bool anyFailed = false;
    std::vector<SummaryLine> lines;
    // Beside each line, the error that names a file: the table is CP1251 text, which holds
    // the name with "?" for what the code page lacks, and the terminal gets the real name.
    std::vector<std::optional<PlatformError>> failures;
    lines.reserve(dirs.size());
    for (const std::string& argument : dirs) {
        // The argument is a name of the file system, and stays one.
        const std::filesystem::path given = PathFromArgument(argument);
        std::error_code ec;
        if (!std::filesystem::is_directory(given, ec)) {
            const PlatformError missing("no such directory: ", given);
            SummaryLine line;
            line.Note = missing.what();
            lines.push_back(line);
            failures.push_back(missing);
            anyFailed = true;
            continue;
        }
        VariantSummary summary = SummarizeVariant(given, maxSize, platform);
        if (summary.Failed) anyFailed = true;
        for (const auto& [number, message] : summary.MarkedLines) {
            err << MessagePrefix << argument
                << TerminalText(": line " + std::to_string(number) + ": " + message, utf8) << "\n";
        }
        lines.push_back(std::move(summary.Line));
        failures.push_back(std::move(summary.Failure));
    }
    if (csv) {
        out << TerminalText(CsvRow(SummaryCsvHeader()), true);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::vector<std::string> fields = SummaryCsvFields(lines[i]);
            for (std::string& field : fields) field = TerminalText(field, true);
            // The note is the last field: the error with the file's real name.
            if (const std::optional<PlatformError>& failure = failures[i];
                failure && failure->File()) {
                fields.back() = CsvError(*failure);
            }
            out << CsvRow(fields);
        }
        return anyFailed ? ExitFailed : ExitDone;
    }
    const std::vector<std::string> table = FormatSummary(lines);
    out << TerminalText(table.front(), utf8) << "\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& text = table[i + 1];
        const std::optional<PlatformError>& failure = failures[i];
        const std::string& note = lines[i].Note;
        // A note that names a file ends its line (nothing is known after it), so the real
        // name takes its place without moving any column.
        if (failure && failure->File() && text.size() >= note.size() &&
            text.compare(text.size() - note.size(), note.size(), note) == 0) {
            out << TerminalText(text.substr(0, text.size() - note.size()), utf8)
                << TerminalError(*failure, utf8) << "\n";
        } else {
            out << TerminalText(text, utf8) << "\n";
        }
    }
    return anyFailed ? ExitFailed : ExitDone;
}

}  // namespace kvorn
