#include "cli/summary.h"

#include <filesystem>
#include <ostream>
#include <utility>

#include "cli/exit_status.h"
#include "cli/summary_table.h"
#include "cli/terminal_text.h"
#include "comparison/variant_summary.h"
#include "settings/files.h"
#include "text/native_name.h"

namespace kvorn {

int RunSummary(const std::vector<std::string>& dirs, bool utf8, std::optional<double> maxSize,
               std::ostream& out, std::ostream& err, MemoryPlatform& platform) {
    bool anyFailed = false;
    std::vector<SummaryLine> lines;
    lines.reserve(dirs.size());
    for (const std::string& argument : dirs) {
        // The argument is a name of the file system, and stays one; the lines of the table
        // are CP1251 text, which shows it with "?" for what the code page lacks.
        const std::filesystem::path given = argument;
        const std::string shown = Cp1251FromPath(given);
        std::error_code ec;
        if (!std::filesystem::is_directory(given, ec)) {
            SummaryLine missing;
            missing.Note = "no such directory: " + shown;
            lines.push_back(missing);
            anyFailed = true;
            continue;
        }
        VariantSummary summary = SummarizeVariant(given, maxSize, platform);
        if (summary.Failed) anyFailed = true;
        for (const auto& [number, message] : summary.MarkedLines) {
            err << MessagePrefix
                << TerminalText(shown + ": line " + std::to_string(number) + ": " + message, utf8)
                << "\n";
        }
        lines.push_back(std::move(summary.Line));
    }
    for (const std::string& text : FormatSummary(lines)) out << TerminalText(text, utf8) << "\n";
    return anyFailed ? ExitFailed : ExitDone;
}

}  // namespace kvorn
