/*
 * Builds one overview row for each planet in the game's file by calculating its plan afresh in
 * memory. Each plan gets its own calculation, while the platform and the size ceiling, read once
 * from the home directory, are shared by them all. The results come from the run's summary, the
 * starting values and the script from the calculation's form, and the drift from the game's file.
 * A plan whose summary reports a failure still gets its row, with the failure text in it.
 */
#include "game/game_overview.h"

#include "comparison/variant_calculation.h"
#include "comparison/variant_summary.h"
#include "game/game_file.h"
#include "game/plan_import.h"
#include "encoding/native_name.h"
#include "paths/directories.h"
#include "simulation/command_script.h"
#include "text/line_list.h"
#include "text/str.h"
#include "variants/program_settings.h"

namespace kvorn {

namespace {

std::string Amount(double value) { return FloatToStrDec(value, 2); }

// The deliveries of the turns the run plays, after the start turn up to its last.
void TakeDeliveries(const LineList& script, std::int32_t first, std::int32_t last,
                    OverviewRow& row) {
    MemoryLineList copy(script.Lines());
    ScriptReading reading(copy);
    double colIn = 0, colOut = 0, capIn = 0, capOut = 0;
    // The start turn itself is left out: with first 10 and last 12, turns 11 and 12 are read. When
    // the two are equal, nothing is read and the sums stay zero.
    for (std::int32_t turn = first + 1; turn <= last; ++turn) {
        const Deliveries d = reading.CollectDeliveries(turn);
        // Incoming and outgoing amounts are summed apart and the outgoing sum keeps its minus
        // sign: deliveries of 5 and -3 give 5 unloaded and -3 loaded, not a net 2.
        if (d.ColDelivery > 0) colIn += d.ColDelivery;
        if (d.ColDelivery < 0) colOut += d.ColDelivery;
        if (d.CapDelivery > 0) capIn += d.CapDelivery;
        if (d.CapDelivery < 0) capOut += d.CapDelivery;
        if (d.ColDelivery != 0 || d.CapDelivery != 0) row.DeliveryTurns.push_back(turn);
    }
    row.ColUnloaded = Amount(colIn);
    row.ColLoaded = Amount(colOut);
    row.CapUnloaded = Amount(capIn);
    row.CapLoaded = Amount(capOut);
}

OverviewRow PlanRow(const std::filesystem::path& homeDir, const std::string& game,
                    std::int32_t number, const GamePlanet& planet, double maxSize,
                    MemoryPlatform& platform) {
    OverviewRow row;
    row.Planet = number;
    row.Variant = planet.Variant;
    VariantCalculation calculation(platform);
    const VariantCalculation::Outcome outcome =
        calculation.Run(PlanDirOf(homeDir, game, number, planet.Variant), maxSize);
    VariantSummary summary = SummarizeCalculation(calculation, outcome);
    const SummaryLine& line = summary.Line;
    row.Name = line.Name;
    row.StartTurn = line.StartTurn;
    row.LastTurn = line.LastTurn;
    row.Note = line.Note;
    row.EndPop = line.Pop;
    row.EndInd = line.Ind;
    row.EndCap = line.Cap;
    row.Failure = summary.Failure;
    // Failure is tested first, so a failed run counts as a fault whatever its table holds.
    // Otherwise the last row's note decides: it must begin with "The End" for the plan to be
    // complete.
    if (summary.Failed) {
        row.End = PlanEnd::Fault;
    } else if (!summary.Table.Rows.empty() &&
               summary.Table.Rows.back().TurnNote.rfind("The End", 0) == 0) {
        row.End = PlanEnd::Complete;
    } else {
        row.End = PlanEnd::OutOfTurns;
    }
    // Without a loaded variant the form holds no values of this plan, so the starting values, the
    // turns and the deliveries keep the row's defaults.
    if (outcome != VariantCalculation::Outcome::NotLoaded) {
        MemoryForm& form = calculation.Form();
        row.Size = form.EditSize().Text();
        row.Res = form.EditRes().Text();
        row.Pop = form.EditPop().Text();
        row.Col = form.EditCOL().Text();
        row.Ind = form.EditIND().Text();
        row.Cap = form.EditCAP().Text();
        row.FirstTurn = form.SETurn().Value();
        // A table without rows leaves the end at the start turn, which makes the range of
        // deliveries empty.
        row.EndTurn = row.FirstTurn;
        if (!summary.Table.Rows.empty()) {
            row.EndTurn = static_cast<std::int32_t>(summary.Table.Rows.back().Turn.Value);
        }
        TakeDeliveries(form.Memo2(), row.FirstTurn, row.EndTurn, row);
    }
    if (planet.Drift) {
        row.DriftTurn = std::to_string(planet.Drift->Turn);
        row.DriftPop = planet.Drift->Pop;
        row.DriftInd = planet.Drift->Ind;
        row.DriftCap = planet.Drift->Cap;
        row.DriftNote = planet.Drift->Note;
    }
    return row;
}

}  // namespace

GameOverview ReadGameOverview(const std::filesystem::path& given, MemoryPlatform& platform) {
    const std::filesystem::path gameDir = AsDirectory(given);
    const GameFile file = ReadGameFile(gameDir);
    // "!game" lies in the home directory; the game's name is the directory's after the "!".
    const std::filesystem::path homeDir = AsDirectory(gameDir.parent_path().parent_path());
    std::string game = Cp1251FromPath(gameDir.parent_path().filename());
    if (!game.empty() && game.front() == '!') game.erase(0, 1);
    const double maxSize = ReadMaxSizePlanet(homeDir);

    GameOverview overview;
    overview.Race = file.Race;
    overview.LastTurn = file.LastTurn;
    for (const auto& [number, planet] : file.Planets) {
        OverviewRow row = PlanRow(homeDir, game, number, planet, maxSize, platform);
        // With last turn 12, a planet last seen in turn 11 is marked; while no turn has been
        // imported, none is.
        row.NotInLastTable = file.LastTurn && planet.LastSeen < *file.LastTurn;
        overview.Rows.push_back(std::move(row));
    }
    return overview;
}

}  // namespace kvorn
