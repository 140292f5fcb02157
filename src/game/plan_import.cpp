/*
 * Brings a game's stored plans up to the turn of an imported planet table. For a chosen planet the
 * import runs the stored plan as it stands to learn what it predicted, then loads it into a fresh
 * form, overwrites the starting values and saves it; a planet without a stored plan gets a new
 * variant instead. The drift log and the game's file are written after the plan, planet by planet,
 * from one game record held in memory through the loop. A PlatformError is noted on its planet and
 * the loop goes on.
 */
#include "game/plan_import.h"

#include <algorithm>
#include <new>
#include <set>
#include <string_view>

#include "comparison/stored_variants.h"
#include "comparison/variant_calculation.h"
#include "form/locale_number.h"
#include "form/session.h"
#include "game/game_file.h"
#include "notes/note_forms.h"
#include "paths/directories.h"
#include "paths/variant_dir_name.h"
#include "settings/files.h"
#include "settings/text_file.h"
#include "simulation/result_table_reader.h"
#include "text/str.h"
#include "variants/program_settings.h"
#include "variants/saved_calculation.h"
#include "variants/variant_store.h"

namespace kvorn {

namespace {

// A window of its own for one plan, as a fresh window starts: nothing of another planet.
struct PlanWindow {
    PlanWindow(MemoryPlatform& platform, const std::filesystem::path& homeDir, double maxSize)
        : session(form, platform) {
        BindHandlers(session);
        form.MemoNote().SetLines(NoteFormLines());
        session.State.HomeDir = homeDir;
        session.State.MaxSizePlanet = maxSize;
    }
    // Must stay declared before the session, which is constructed from it: members are initialised
    // in declaration order, whatever the initialiser list says.
    MemoryForm form;
    Session session;
};

// Writes the turn, the name and the six values only, so an update keeps the script and boxes
// loaded before it. The values go in as the client's text, unparsed.
void PutStartingValues(MainForm& form, const PlanetLine& planet, std::int32_t turn) {
    form.SETurn().SetValue(turn);
    form.EditNameP().SetText(planet.Name);
    form.EditSize().SetText(planet.Size);
    form.EditRes().SetText(planet.Res);
    form.EditPop().SetText(planet.Pop);
    form.EditCOL().SetText(planet.Col);
    form.EditIND().SetText(planet.Ind);
    form.EditCAP().SetText(planet.Cap);
}

// Calculates the window's plan as the Calculate button does and saves it as its autosave
// does. Throws PlatformError.
void CalculateAndSave(PlanWindow& window) {
    window.form.Memo1().Clear();
    // Throwing here skips the save below, so an incomplete calculation does not replace the stored
    // variant.
    if (!CalculateVariant(window.session, true)) {
        throw PlatformError("the calculation of the plan did not complete");
    }
    SaveCalculation(window.session, ReportPlace::VariantDirectoryAlone);
}

// The variant number after the highest one the planet has: a variant made by hand is never
// written over.
std::int32_t NextFreeVariant(const std::filesystem::path& homeDir, const std::string& game,
                             std::int32_t planet) {
    std::int32_t next = 1;
    // Variant 1 serves only to point at the directory's siblings. Gaps are not filled: variants 1,
    // 2 and 5 give 6, and no variants give 1.
    for (const StoredVariant& variant : StoredVariantsBeside(PlanDirOf(homeDir, game, planet, 1))) {
        if (variant.Number >= next) next = variant.Number + 1;
    }
    return next;
}

// Text that does not read as a number becomes an empty optional, so one odd cell does not fail the
// whole planet.
std::optional<double> ValueOf(MemoryPlatform& platform, const std::string& text) {
    try {
        return LocaleStrToFloat(platform, text);
    } catch (const PlatformError&) {
        return std::nullopt;
    }
}

// Positive when the planet has more than the plan foresaw: 500 against 480.5 is a drift of 19.5.
// An unreadable actual value leaves the text empty rather than showing a false zero.
std::string DriftText(std::optional<double> actual, double predicted) {
    return actual ? FloatToStrDec(*actual - predicted, 2) : std::string();
}

// The first note is matched by its beginning, as more text may follow the sign; the second must
// match whole.
bool EndsTerraforming(const ResultRow& row) {
    return row.TurnNote.rfind("Size>", 0) == 0 || row.TurnNote == "Res<0";
}

// What a fresh run of the stored plan predicts for the imported turn.
struct Prediction {
    std::int32_t StartTurn = 0;
    std::optional<DriftRow> Drift;
    // The planet has stopped terraforming by the imported turn.
    bool TerraformingOver = false;
};

// Reads the plan from its directory, so it has to run before the import saves the new values
// there. The run has a form of its own and leaves the caller's window alone.
Prediction Predict(MemoryPlatform& platform, const std::filesystem::path& planDir, double maxSize,
                   const PlanetLine& planet, std::int32_t turn, std::int32_t variant) {
    VariantCalculation run(platform);
    if (run.Run(planDir, maxSize) == VariantCalculation::Outcome::NotLoaded) throw *run.Failure();
    MemoryForm& plan = run.Form();
    Prediction prediction;
    prediction.StartTurn = plan.SETurn().Value();
    // On the plan's own start turn there is nothing predicted yet to compare, so neither a drift
    // nor an end of terraforming is reported.
    if (turn == prediction.StartTurn) return prediction;

    // Any outcome except NotLoaded reaches this point, so the rows may end before the imported
    // turn.
    const ResultTable table = ReadResultTable(run.Table());
    DriftRow drift;
    drift.Turn = turn;
    drift.Planet = planet.Number;
    drift.Name = planet.Name;
    drift.Variant = variant;
    drift.PlanStart = prediction.StartTurn;
    const ResultRow* predicted = nullptr;
    for (const ResultRow& row : table.Rows) {
        // Relies on rows in rising turn order. Stopping here also keeps later notes out: for an
        // import of turn 12, terraforming that ends in turn 15 is not over yet.
        if (row.Turn.Value > turn) break;
        // Tested before the row is matched and independently of it, so the flag holds even when
        // the plan ends before the imported turn.
        if (EndsTerraforming(row)) prediction.TerraformingOver = true;
        if (row.Turn.Value == turn) predicted = &row;
    }
    if (predicted == nullptr) {
        // With a plan that starts in turn 10 and has its last row in turn 30, turn 8 gets the
        // first note and turn 40 the second.
        drift.Note = turn < prediction.StartTurn ? BeforeThePlansStart : PastThePlansEnd;
    } else {
        // Without terraforming the table shows no Size and Res: they stay the plan's own.
        const bool shown = table.Layout == ResultTableLayout::WithSizeAndRes;
        // A plan text that is not a number counts as 0, which makes the drift equal to the actual
        // value.
        const double size =
            shown ? predicted->Size.Value : ValueOf(platform, plan.EditSize().Text()).value_or(0);
        const double res =
            shown ? predicted->Res.Value : ValueOf(platform, plan.EditRes().Text()).value_or(0);
        drift.Size = DriftText(ValueOf(platform, planet.Size), size);
        drift.Res = DriftText(ValueOf(platform, planet.Res), res);
        drift.Pop = DriftText(ValueOf(platform, planet.Pop), predicted->Pop.Value);
        drift.Col = DriftText(ValueOf(platform, planet.Col), predicted->Col.Value);
        drift.Ind = DriftText(ValueOf(platform, planet.Ind), predicted->Ind.Value);
        drift.Cap = DriftText(ValueOf(platform, planet.Cap), predicted->Cap.Value);
    }
    prediction.Drift = drift;
    return prediction;
}

// The variant number given here must be the one the caller puts in the game's file, since the next
// import finds the plan by it.
void MakePlan(PlanWindow& window, const GameImportRequest& request, const PlanetLine& planet,
              std::int32_t variant) {
    MainForm& form = window.form;
    form.Edit2().SetText(request.Game);
    form.SEPlanet().SetValue(planet.Number);
    form.SEVar().SetValue(variant);
    PutStartingValues(form, planet, request.Turn);
    // The same box that an update clears once the prediction says terraforming is over.
    form.CheckBox1().SetChecked(false);
    form.CheckBox2().SetChecked(true);
    form.Memo2().SetLines({NewPlanScriptLine});
    CalculateAndSave(window);
}

// The game's file keeps only these three drifts and the note; Size, Res and Col go to the drift
// log alone.
PlanDrift RecordedDrift(const DriftRow& row) {
    return {row.Turn, row.Pop, row.Ind, row.Cap, row.Note};
}

}  // namespace

std::filesystem::path PlanDirOf(const std::filesystem::path& homeDir, const std::string& game,
                                std::int32_t planet, std::int32_t variant) {
    // The number is given both as a value and as text, and the names are normalised before they
    // become a path. Import and RecordPlan both come through here, so they agree on where a plan
    // lies.
    VariantNames names;
    names.Game = game;
    names.PlanetNumber = planet;
    names.PlanetText = std::to_string(planet);
    names.VariantText = std::to_string(variant);
    return VariantDirOf(homeDir, NormalisedVariantNames(names));
}

void RecordPlan(const std::filesystem::path& homeDir, const std::string& game,
                std::int32_t planet, std::int32_t variant) {
    const std::filesystem::path plan = PlanDirOf(homeDir, game, planet, variant);
    // Checked before the game's file is read, so a refused call changes nothing. A variant counts
    // as stored when its settings file exists.
    if (planet <= 0 || !FileExists(plan / SettingsFileName)) {
        throw PlatformError("", plan, " holds no stored variant of a numbered planet");
    }
    const std::filesystem::path gameDir = GameDirOf(homeDir, game);
    GameFile file = ReadGameFile(gameDir);
    // Creates the record when the game does not know the planet yet; for a known one LastSeen
    // stays as it was.
    GamePlanet& record = file.Planets[planet];
    record.Variant = variant;
    // The recorded drift was measured against the plan being replaced.
    record.Drift.reset();
    WriteGameFile(gameDir, file);
}

GameImportResult ImportGameTable(const GameImportRequest& request, MemoryPlatform& platform,
                                 const GameImportProgress& progress) {
    GameImportResult result;
    const std::filesystem::path gameDir = GameDirOf(request.HomeDir, request.Game);
    GameFile game;
    try {
        game = ReadGameFile(gameDir);
    } catch (const PlatformError& e) {
        result.Failure = e;
        return result;
    }
    if (!request.Race.empty()) game.Race = request.Race;
    const double maxSize = ReadMaxSizePlanet(request.HomeDir);

    std::size_t done = 0;
    for (std::size_t index : request.Chosen) {
        if (progress && !progress(done, request.Chosen.size())) {
            result.Cancelled = true;
            break;
        }
        ++done;
        // Every index in Chosen must lie within Table: at() throws std::out_of_range otherwise,
        // and the handlers below do not catch it.
        const PlanetLine& planet = request.Table.at(index);
        PlanetImport import;
        import.Planet = planet.Number;
        import.Name = planet.Name;
        try {
            // Number is 0 when the cell held no whole number; such lines would all share one key
            // in the game's file. Thrown inside the try, this fails the one planet only.
            if (planet.Number <= 0) {
                throw PlatformError("the line of " + planet.Name + " holds no planet number");
            }
            ForceDirs(gameDir);
            const auto known = game.Planets.find(planet.Number);
            std::filesystem::path planDir;
            if (known != game.Planets.end()) {
                planDir = PlanDirOf(request.HomeDir, request.Game, planet.Number,
                                    known->second.Variant);
            }
            GamePlanet record;
            // A planet whose recorded plan has lost its settings file is treated as new: it gets
            // the next free number and a blank record, without the old drift.
            if (!planDir.empty() && FileExists(planDir / SettingsFileName)) {
                record = known->second;
                // Must precede the save below. A plan starting in turn 10 is run to the imported
                // turn 14 from its old values; once saved, it starts in turn 14 and that
                // prediction is gone.
                const Prediction prediction = Predict(platform, planDir, maxSize, planet,
                                                      request.Turn, record.Variant);
                PlanWindow window(platform, request.HomeDir, maxSize);
                // Loading comes first because it fills the form with the plan's old starting
                // values, which the next line replaces.
                LoadVariant(window.session, planDir);
                PutStartingValues(window.form, planet, request.Turn);
                if (prediction.TerraformingOver) window.form.CheckBox1().SetChecked(false);
                CalculateAndSave(window);
                import.Outcome = PlanetImportOutcome::Updated;
                import.Drift = prediction.Drift;
                // Re-importing the start turn yields no drift, and the record then keeps the
                // earlier one.
                if (prediction.Drift) record.Drift = RecordedDrift(*prediction.Drift);
            } else {
                record.Variant = NextFreeVariant(request.HomeDir, request.Game, planet.Number);
                PlanWindow window(platform, request.HomeDir, maxSize);
                MakePlan(window, request, planet, record.Variant);
                import.Outcome = PlanetImportOutcome::New;
            }
            import.Variant = record.Variant;
            record.LastSeen = request.Turn;
            // The plan is saved: the log and the game's file follow it.
            if (import.Drift) AppendDriftRows(gameDir, {*import.Drift});
            // Reached only after the plan and the log are written, so a planet that failed before
            // this keeps its old record in later writes.
            game.Planets[planet.Number] = record;
            game.LastTurn = request.Turn;
            // Written after each planet rather than once at the end, so a cancel keeps the planets
            // already done.
            WriteGameFile(gameDir, game);
        } catch (const PlatformError& e) {
            import.Outcome = PlanetImportOutcome::Failed;
            import.Failure = e;
        } catch (const std::bad_alloc&) {
            import.Outcome = PlanetImportOutcome::Failed;
            import.Failure = PlatformError(OutOfMemoryText);
        }
        result.Planets.push_back(std::move(import));
    }
    if (result.Cancelled) return result;
    // The race is kept also when no planet could be imported.
    if (!request.Race.empty() && done == 0) {
        try {
            ForceDirs(gameDir);
            WriteGameFile(gameDir, game);
        } catch (const PlatformError& e) {
            result.Failure = e;
        }
    }

    std::set<std::int32_t> inTable;
    // Takes the whole table, not just the chosen lines: a planet the player left out is still
    // present and must not be reported as missing.
    for (const PlanetLine& planet : request.Table) inTable.insert(planet.Number);
    for (const auto& [number, planet] : game.Planets) {
        if (inTable.count(number) != 0) continue;
        PlanetImport missing;
        missing.Planet = number;
        missing.Outcome = PlanetImportOutcome::NotInTable;
        missing.Variant = planet.Variant;
        // The name comes from the plan's own settings, as the table has no line to take it from.
        missing.Name = IniReadString(
            PlanDirOf(request.HomeDir, request.Game, number, planet.Variant) / SettingsFileName,
            "CONST", "PLANET_NAME", "");
        result.Planets.push_back(std::move(missing));
    }
    return result;
}

}  // namespace kvorn
