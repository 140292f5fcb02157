/*
 * Imports a planet table file into a game and prints what became of each planet. The arguments are
 * checked first, then the file is read, brought to CP1251 and parsed, then the race is settled and
 * the matching planets are chosen by index. ImportGameTable does the import itself, and its result
 * is turned into aligned rows on Out and errors on Err. Texts inside are CP1251 and are converted
 * for the terminal only when printed.
 */
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli/mode_run.h"
#include "cli/table_printer.h"
#include "cli/terminal_text.h"
#include "encoding/cp1251_table.h"
#include "game/game_file.h"
#include "game/plan_import.h"
#include "import/planet_table.h"
#include "platform/command_line.h"
#include "platform/file_system.h"
#include "encoding/platform_error.h"
#include "text/line_list.h"

namespace kvorn {

namespace {

// A text given as UTF-8 (a terminal's, a file saved by an editor), or else taken as CP1251.
std::string Cp1251OfGivenText(const std::string& text) {
    // A Cyrillic letter in CP1251 is a single byte from 0xC0 up, and two of them in a row are
    // never well-formed UTF-8, so ordinary words in CP1251 fail the test and are kept as they are.
    return IsWellFormedUtf8(text) ? Cp1251FromUtf8(text) : text;
}

std::string Outcome(const PlanetImport& planet) {
    switch (planet.Outcome) {
        case PlanetImportOutcome::New:
            return "new";
        case PlanetImportOutcome::Updated:
            return "updated";
        case PlanetImportOutcome::NotInTable:
            return "not in the table";
        case PlanetImportOutcome::Failed:
            // Leaves the switch for the return below, which also gives a value for an outcome
            // outside the enumeration.
            break;
    }
    return "failed";
}

// The races of the table's planets, each once, in the order they come.
std::vector<std::string> RacesOf(const std::vector<PlanetLine>& table) {
    std::vector<std::string> races;
    std::set<std::string> seen;
    for (const PlanetLine& planet : table) {
        if (planet.Unowned || planet.Race.empty()) continue;
        // The set only tells whether a race was met before; the vector keeps the table's order,
        // which the set would sort away.
        if (seen.insert(planet.Race).second) races.push_back(planet.Race);
    }
    return races;
}

}  // namespace

// kvorn-calc --import TABLE --name GAME --turn T [--race R | --all] HOME: the client's table
// imported into the game as the game window imports it (game/plan_import.h), one line per
// planet on Out. ExitFailed when the table or any planet failed (the others are still done),
// ExitUsage when no race is given and none is kept.
int RunImportMode(const ModeRun& run) {
    const CalculatorOptions& given = run.Given;
    // What --import needs beside it, which the option table cannot say.
    const char* problem = !given.GameName ? "--import needs --name GAME"
                          : !given.Turn   ? "--import needs --turn T"
                          : given.Race && given.AllRaces ? "one of --race and --all at a time"
                                                         : nullptr;
    // Only the first problem found is told, and it is told before the directory or the table is
    // touched.
    if (problem) {
        run.Err << MessagePrefix << problem << "\n" << TryHelp;
        return ExitUsage;
    }
    const std::optional<std::filesystem::path> home = VariantDirectory(run);
    if (!home) return ExitUsage;
    const std::filesystem::path tableFile = PathFromArgument(given.ImportTable);
    std::string bytes;
    const FileReadStatus status = ReadFileBytes(tableFile, bytes);
    // A missing table counts as a bad argument and ends with ExitUsage; one that is there but
    // cannot be read ends with ExitFailed.
    if (status == FileReadStatus::Missing) {
        run.Err << MessagePrefix << "no such file: " << given.ImportTable << "\n" << TryHelp;
        return ExitUsage;
    }
    if (status != FileReadStatus::Read) {
        run.Err << MessagePrefix
                << TerminalError(PlatformError("Cannot open file ", tableFile), run.Utf8) << "\n";
        return ExitFailed;
    }
    MemoryLineList lines;
    lines.SetText(Cp1251OfGivenText(bytes));
    const std::optional<std::vector<PlanetLine>> table = ReadPlanetTable(lines.Lines());
    if (!table) {
        run.Err << MessagePrefix << given.ImportTable
                << ": not the client's planet table (its first line lacks a column name)\n";
        return ExitFailed;
    }

    GameImportRequest request;
    request.HomeDir = *home;
    request.Game = Cp1251OfGivenText(*given.GameName);
    request.Turn = *given.Turn;
    request.Table = *table;
    // The race that filters the planets below. request.Race is set only when --race was given; a
    // race read back from the game file serves the filter alone, and with --all both stay empty.
    std::string race;
    if (given.Race) {
        race = Cp1251OfGivenText(*given.Race);
        request.Race = race;
    } else if (!given.AllRaces) {
        try {
            race = ReadGameFile(GameDirOf(request.HomeDir, request.Game)).Race;
        } catch (const PlatformError& e) {
            run.Err << MessagePrefix << TerminalError(e, run.Utf8) << "\n";
            return ExitFailed;
        }
        // Without a race there is nothing to choose by, so the run stops before anything is
        // imported and lists the races found in the table for the user to pick from.
        if (race.empty()) {
            std::string races;
            for (const std::string& found : RacesOf(*table)) {
                races += (races.empty() ? "" : ", ") + found;
            }
            run.Err << MessagePrefix << "no race kept for the game: give --race R or --all"
                    << TerminalText(races.empty() ? std::string(" (the table names no race)")
                                                  : "; the table's races: " + races,
                                    run.Utf8)
                    << "\n";
            return ExitUsage;
        }
    }
    for (std::size_t i = 0; i < table->size(); ++i) {
        const PlanetLine& planet = (*table)[i];
        // The indexes refer to request.Table, which is a copy of this table in the same order.
        // With --all each owned planet is taken, else those whose race equals `race` exactly,
        // letter case included.
        if (given.AllRaces ? !planet.Unowned : planet.Race == race) request.Chosen.push_back(i);
    }

    const GameImportResult result = ImportGameTable(request, run.Platform);
    // A failure of the import as a whole gives no rows; a failure of one planet is handled in the
    // loop below.
    if (result.Failure) {
        run.Err << MessagePrefix << TerminalError(*result.Failure, run.Utf8) << "\n";
        return ExitFailed;
    }
    bool anyFailed = false;
    std::vector<std::vector<std::string>> rows;
    for (const PlanetImport& planet : result.Planets) {
        std::vector<std::string> row = {std::to_string(planet.Planet), planet.Name,
                                        Outcome(planet)};
        // A row has three fields without a drift, four when the drift is only a note, and six with
        // the figures of Pop, IND and CAP.
        if (planet.Drift) {
            if (!planet.Drift->Note.empty()) {
                row.push_back(planet.Drift->Note);
            } else {
                row.push_back("Pop " + planet.Drift->Pop);
                row.push_back("IND " + planet.Drift->Ind);
                row.push_back("CAP " + planet.Drift->Cap);
            }
        }
        rows.push_back(std::move(row));
        // The failed planet keeps its row on Out, and the reason goes to Err beside it.
        if (planet.Failure) {
            anyFailed = true;
            run.Err << MessagePrefix << planet.Planet
                    << TerminalText(" " + planet.Name + ": ", run.Utf8)
                    << TerminalError(*planet.Failure, run.Utf8) << "\n";
        }
    }
    // The rows are filled up with empty fields to the longest one, so that `align` fits each of
    // them. With no planets `columns` is 0 and there is no first column to set.
    std::size_t columns = 0;
    for (const auto& row : rows) columns = std::max(columns, row.size());
    for (auto& row : rows) row.resize(columns);
    std::vector<Align> align(columns, Align::Left);
    if (columns > 0) align[0] = Align::Right;
    for (const std::string& line : AlignedLines(rows, align)) {
        run.Out << TerminalText(line, run.Utf8) << "\n";
    }
    return anyFailed ? ExitFailed : ExitDone;
}

}  // namespace kvorn
