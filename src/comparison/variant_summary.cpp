/*
 * Condenses one finished calculation into a line that can be compared with other variants. The run
 * comes first: its outcome decides whether the form and the result table are read at all or only
 * the error is kept. The end of the run is taken from the table's last row.
 */
#include "comparison/variant_summary.h"

#include "comparison/variant_calculation.h"

namespace kvorn {

namespace {

// The values of the run's last row; a run that faulted before its first row has none.
void TakeLastRow(const ResultTable& table, SummaryLine& line) {
    if (table.Rows.empty()) return;
    const ResultRow& row = table.Rows.back();
    line.LastTurn = row.Turn.Text;
    line.Note = row.Note;
    line.Pop = row.Pop.Text;
    line.Ind = row.Ind.Text;
    line.Cap = row.Cap.Text;
}

}  // namespace

VariantSummary SummarizeVariant(const std::filesystem::path& dir, std::optional<double> maxSize,
                                MemoryPlatform& platform) {
    VariantCalculation calculation(platform);
    const VariantCalculation::Outcome outcome = calculation.Run(dir, maxSize);
    return SummarizeCalculation(calculation, outcome);
}

VariantSummary SummarizeCalculation(VariantCalculation& calculation,
                                    VariantCalculation::Outcome outcome) {
    VariantSummary summary;
    summary.Failed = outcome != VariantCalculation::Outcome::Done;
    // Copied, since the summary outlives the calculation that SummarizeVariant keeps on its stack.
    if (const PlatformError* failure = calculation.Failure()) summary.Failure = *failure;
    summary.MarkedLines = calculation.MarkedLines();
    SummaryLine& line = summary.Line;
    if (outcome == VariantCalculation::Outcome::NotLoaded) {
        // Returning here leaves the form and the table unread, so the line's other fields stay
        // empty, meaning unknown.
        line.Note = calculation.Error();
        return summary;
    }
    MemoryForm& form = calculation.Form();
    line.Game = form.Edit2().Text();
    line.Planet = form.SEPlanet().Text();
    line.Name = form.EditNameP().Text();
    line.Variant = form.SEVar().Text();
    line.StartTurn = form.SETurn().Text();
    summary.ScriptLines = form.Memo2().Count();
    summary.Table = ReadResultTable(calculation.Table());
    // Must come before the failure check below: it fills Note as well and would overwrite the
    // error.
    TakeLastRow(summary.Table, line);
    // The last row written before a fault says nothing of why the run ended.
    if (summary.Failed) line.Note = calculation.Error();
    return summary;
}

}  // namespace kvorn
