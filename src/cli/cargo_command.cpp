/*
 * Does the two steps the cargo modes share: reading the plans of the one named game before the
 * work, and printing the finished rows after it. A missing game or an unreadable game file ends
 * the mode with an exit status, while a single unreadable plan is only named on Err and stays in
 * the list without Inputs. The callers therefore have to test Inputs before they run a plan.
 */
#include "cli/cargo_command.h"

#include <filesystem>
#include <optional>
#include <ostream>

#include "cli/exit_status.h"
#include "cli/mode_run.h"
#include "cli/table_printer.h"
#include "cli/terminal_text.h"
#include "encoding/platform_error.h"
#include "game/game_file.h"
#include "settings/text_file.h"

namespace kvorn {

int LoadCargoPlans(const ModeRun& run, std::vector<CargoPlan>& plans, bool& anyFailed) {
    const std::optional<std::filesystem::path> gameDir = VariantDirectory(run);
    if (!gameDir) return ExitUsage;
    if (!FileExists(*gameDir / GameFileName)) {
        run.Err << MessagePrefix
                << TerminalError(
                       PlatformError("", *gameDir,
                                     std::string(" holds no game (no ") + GameFileName + ")"),
                       run.Utf8)
                << "\n";
        return ExitFailed;
    }
    try {
        plans = ReadCargoPlans(*gameDir, run.Platform);
    } catch (const PlatformError& e) {
        run.Err << MessagePrefix << TerminalError(e, run.Utf8) << "\n";
        return ExitFailed;
    }
    // Assigned only once the game is read; the early returns above leave the caller's value as it
    // was.
    anyFailed = false;
    for (const CargoPlan& plan : plans) {
        if (plan.Inputs) continue;
        anyFailed = true;
        run.Err << MessagePrefix << "planet " << plan.Planet << ": "
                << (plan.Failure ? TerminalError(*plan.Failure, run.Utf8)
                                 : std::string("the plan cannot be read"))
                << "\n";
    }
    return ExitDone;
}

void PrintCargoTable(const ModeRun& run, const std::vector<std::vector<std::string>>& rows,
                     const std::vector<std::size_t>& leftColumns) {
    if (run.Given.Csv) {
        PrintCsv(rows, run.Out);
        return;
    }
    // The header row sets the number of columns, so `rows` may not be empty and each index in
    // `leftColumns` must be below its length.
    std::vector<Align> align(rows.front().size(), Align::Right);
    for (const std::size_t column : leftColumns) align[column] = Align::Left;
    for (const std::string& line : AlignedLines(rows, align)) {
        run.Out << TerminalText(line, run.Utf8) << "\n";
    }
}

}  // namespace kvorn
