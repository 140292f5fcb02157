#include "cli/table_mode.h"

#include <ostream>
#include <string>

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
    SayMarkedLines(run.Err, calculation, run.Utf8);
    if (outcome == VariantCalculation::Outcome::Failed) {
        run.Err << MessagePrefix << TerminalError(*calculation.Failure(), run.Utf8) << "\n";
        return ExitFailed;
    }
    return ExitDone;
}

void SayMarkedLines(std::ostream& err, const VariantCalculation& calculation, bool utf8) {
    constexpr std::size_t Piece = 64 * 1024;
    std::string text;
    for (const auto& [number, message] : calculation.MarkedLines()) {
        text += MessagePrefix;
        text += "line ";
        text += std::to_string(number);
        text += ": ";
        text += TerminalText(message, utf8);
        text += '\n';
        if (text.size() >= Piece) {
            err << text;
            text.clear();
        }
    }
    if (!text.empty()) err << text;
}

int RunTableMode(const ModeRun& run) {
    const std::optional<std::filesystem::path> dir = VariantDirectory(run);
    if (!dir) return ExitUsage;
    VariantCalculation calculation(run.Platform);
    return CalculateAndPrint(run, calculation, *dir);
}

}  // namespace kvorn
