#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/mode_run.h"
#include "cli/table_printer.h"
#include "cli/terminal_text.h"
#include "game/game_file.h"
#include "game/game_overview.h"
#include "encoding/platform_error.h"
#include "settings/text_file.h"

namespace kvorn {

namespace {

struct OverviewColumn {
    const char* Heading;
    std::string OverviewRow::*Value;
};

// The overview's columns after the planet's number and before the variant and the note.
const std::vector<OverviewColumn> TextColumns = {
    {"start", &OverviewRow::StartTurn}, {"Size", &OverviewRow::Size},
    {"Res", &OverviewRow::Res},         {"Pop", &OverviewRow::Pop},
    {"COL", &OverviewRow::Col},         {"IND", &OverviewRow::Ind},
    {"CAP", &OverviewRow::Cap},         {"last", &OverviewRow::LastTurn},
    {"end_pop", &OverviewRow::EndPop},  {"end_ind", &OverviewRow::EndInd},
    {"end_cap", &OverviewRow::EndCap},  {"col_in", &OverviewRow::ColUnloaded},
    {"col_out", &OverviewRow::ColLoaded}, {"cap_in", &OverviewRow::CapUnloaded},
    {"cap_out", &OverviewRow::CapLoaded}, {"drift_turn", &OverviewRow::DriftTurn},
    {"drift_pop", &OverviewRow::DriftPop}, {"drift_ind", &OverviewRow::DriftInd},
    {"drift_cap", &OverviewRow::DriftCap},
};

// The row's note: the run's last note or its error, after what the last table said of it.
std::string NoteOf(const OverviewRow& row) {
    std::string note;
    if (row.NotInLastTable) note = NotInTheLastTable;
    if (!row.DriftNote.empty()) note += (note.empty() ? "" : "; ") + row.DriftNote;
    if (!row.Note.empty()) note += (note.empty() ? "" : "; ") + row.Note;
    return note;
}

}  // namespace

// kvorn-calc --game GAMEDIR [--csv]: the game's overview (game/game_overview.h), a header and
// one line per planet, aligned or as CSV; the note (the run's, with what the last table said)
// is the last column. ExitFailed when the game's file or any plan failed.
int RunGameMode(const ModeRun& run) {
    const std::optional<std::filesystem::path> gameDir = VariantDirectory(run);
    if (!gameDir) return ExitUsage;
    if (!FileExists(*gameDir / GameFileName)) {
        run.Err << MessagePrefix
                << TerminalError(PlatformError("", *gameDir,
                                               std::string(" holds no game (no ") +
                                                   GameFileName + ")"),
                                 run.Utf8)
                << "\n";
        return ExitFailed;
    }
    GameOverview overview;
    try {
        overview = ReadGameOverview(*gameDir, run.Platform);
    } catch (const PlatformError& e) {
        run.Err << MessagePrefix << TerminalError(e, run.Utf8) << "\n";
        return ExitFailed;
    }
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header = {"planet", "name", "variant"};
    for (const OverviewColumn& column : TextColumns) header.emplace_back(column.Heading);
    header.emplace_back("note");
    rows.push_back(header);
    bool anyFailed = false;
    for (const OverviewRow& row : overview.Rows) {
        std::vector<std::string> fields = {std::to_string(row.Planet), row.Name,
                                           std::to_string(row.Variant)};
        for (const OverviewColumn& column : TextColumns) fields.push_back(row.*column.Value);
        fields.push_back(NoteOf(row));
        rows.push_back(std::move(fields));
        if (row.End == PlanEnd::Fault) anyFailed = true;
    }
    if (run.Given.Csv) {
        PrintCsv(rows, run.Out);
    } else {
        std::vector<Align> align(header.size(), Align::Right);
        align[1] = Align::Left;
        align.back() = Align::Left;
        for (const std::string& line : AlignedLines(rows, align)) {
            run.Out << TerminalText(line, run.Utf8) << "\n";
        }
    }
    return anyFailed ? ExitFailed : ExitDone;
}

}  // namespace kvorn
