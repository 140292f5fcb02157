#include "cli/summary.h"

#include <filesystem>
#include <ostream>

#include "cli/summary_table.h"
#include "cli/terminal_text.h"
#include "cli/variant_calculation.h"
#include "settings/files.h"
#include "settings/native_path.h"

namespace kvorn {

namespace {

// Lines 1 to 6 of the heading block, "Terraforming" with that layout, then the top rule,
// the column heading and the heading rule.
std::size_t HeadingLines(bool terraformingLayout) { return terraformingLayout ? 10 : 9; }

// The values of the run's last row; a run that faulted before its first row has none.
void TakeLastRow(VariantCalculation& calculation, bool completed, SummaryLine& line) {
    const std::vector<std::string>& table = calculation.Table();
    const bool withSizeAndRes = calculation.Form().CheckBox1().Checked();
    // A completed table ends in its closing rule.
    const std::size_t rowsEnd = table.size() - (completed && !table.empty() ? 1 : 0);
    if (rowsEnd <= HeadingLines(withSizeAndRes)) return;
    const std::optional<ResultRowValues> row = ReadResultRow(table[rowsEnd - 1], withSizeAndRes);
    if (!row) return;
    line.LastTurn = row->Turn;
    line.Note = row->Note;
    line.Pop = row->Pop;
    line.Ind = row->Ind;
    line.Cap = row->Cap;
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
    TakeLastRow(calculation, completed, line);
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
    return anyFailed ? 1 : 0;
}

}  // namespace kvorn
