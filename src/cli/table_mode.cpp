#include "cli/table_mode.h"

#include <ostream>

#include "cli/exit_status.h"
#include "cli/terminal_text.h"
#include "simulation/result_table_csv.h"

namespace kvorn {

int CalculateAndPrint(const ModeRun& run, VariantCalculation& calculation,
                      const std::filesystem::path& dir) {
    const VariantCalculation::Outcome outcome = calculation.Run(dir, run.Given.MaxSize);
    SayWarnings(run, calculation.CalculationSession());
    if (outcome == VariantCalculation::Outcome::NotLoaded) {
        run.Err << MessagePrefix << TerminalError(*calculation.Failure(), run.Utf8) << "\n";
        return ExitFailed;
    }
    // After a starting value that does not convert the memo is empty; after an arithmetic
    // fault it holds what the run wrote; after a complete run, the footer lines as well.
    // The CSV holds the rows written, whichever way the run ended.
    if (run.Given.Csv) {
        run.Out << TerminalText(ResultTableCsv(ReadResultTable(calculation.Table())), true);
    } else {
        for (const std::string& line : calculation.Form().Memo1().Lines()) {
            run.Out << TerminalText(line, run.Utf8) << "\n";
        }
    }
    for (const auto& [number, message] : calculation.MarkedLines()) {
        run.Err << MessagePrefix << "line " << number << ": " << TerminalText(message, run.Utf8)
                << "\n";
    }
    if (outcome == VariantCalculation::Outcome::Failed) {
        run.Err << MessagePrefix << TerminalError(*calculation.Failure(), run.Utf8) << "\n";
        return ExitFailed;
    }
    return ExitDone;
}

int RunTableMode(const ModeRun& run) {
    const std::optional<std::filesystem::path> dir = VariantDirectory(run);
    if (!dir) return ExitUsage;
    VariantCalculation calculation(run.Platform);
    return CalculateAndPrint(run, calculation, *dir);
}

}  // namespace kvorn
