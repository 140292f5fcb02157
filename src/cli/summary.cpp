#include "cli/summary.h"

#include <filesystem>
#include <ostream>

#include "cli/summary_table.h"
#include "cli/terminal_text.h"
#include "cli/variant_calculation.h"
#include "settings/files.h"
#include "settings/native_path.h"
#include "simulation/result_table_reader.h"

namespace kvorn {

namespace {

// The values of the run's last row; a run that faulted before its first row has none.
void TakeLastRow(const VariantCalculation& calculation, SummaryLine& line) {
    const ResultTable table = ReadResultTable(calculation.Table());
    if (table.Rows.empty()) return;
    const ResultRow& row = table.Rows.back();
    line.LastTurn = row.Turn.Text;
    line.Note = row.Note;
    line.Pop = row.Pop.Text;
    line.Ind = row.Ind.Text;
    line.Cap = row.Cap.Text;
}

SummaryLine Summarize(VariantCalculation& calculation, VariantCalculation::Outcome outcome) {
    SummaryLine line;
    if (outcome == VariantCalculation::Outcome::NotLoaded) {
        line.Note = calculation.Error();
        return line;
    }
    MemoryForm& form = calculation.Form();
    line.Game = form.Edit2().Text();
    line.Planet = form.SEPlanet().Text();
    line.Name = form.EditNameP().Text();
    line.Variant = form.SEVar().Text();
    line.StartTurn = form.SETurn().Text();
    const bool completed = outcome == VariantCalculation::Outcome::Done;
    TakeLastRow(calculation, line);
    // The last row written before a fault says nothing of why the run ended.
    if (!completed) line.Note = calculation.Error();
    return line;
}

}  // namespace

int RunSummary(const std::vector<std::string>& dirs, bool utf8, std::optional<double> maxSize,
               std::ostream& out, std::ostream& err, MemoryPlatform& platform) {
    bool anyFailed = false;
    std::vector<SummaryLine> lines;
    lines.reserve(dirs.size());
    for (const std::string& given : dirs) {
        // The argument is a name of the file system; the core works on CP1251 names.
        const std::string shown = FromNativePath(given);
        std::error_code ec;
        if (!std::filesystem::is_directory(given, ec)) {
            SummaryLine missing;
            missing.Note = "no such directory: " + shown;
            lines.push_back(missing);
            anyFailed = true;
            continue;
        }
        std::string dir = shown;
        if (dir.back() != PathSeparator) dir += PathSeparator;
        VariantCalculation calculation(platform);
        const VariantCalculation::Outcome outcome = calculation.Run(dir, maxSize);
        if (outcome != VariantCalculation::Outcome::Done) anyFailed = true;
        for (const auto& [number, message] : calculation.MarkedLines()) {
            err << TerminalText(shown + ": line " + std::to_string(number) + ": " + message, utf8)
                << "\n";
        }
        lines.push_back(Summarize(calculation, outcome));
    }
    for (const std::string& text : FormatSummary(lines)) out << TerminalText(text, utf8) << "\n";
    return anyFailed ? ExitFailed : ExitDone;
}

}  // namespace kvorn
