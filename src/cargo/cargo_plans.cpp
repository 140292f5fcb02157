/*
 * Collects the cargo inputs of every planet in a game. Each plan is loaded and calculated in a
 * form of its own, then its fields are read back; a plan that fails keeps its place in the list
 * with the failure.
 */
#include "cargo/cargo_plans.h"

#include "calculation/window_plan.h"
#include "comparison/variant_calculation.h"
#include "encoding/native_name.h"
#include "game/game_file.h"
#include "game/plan_import.h"
#include "paths/directories.h"
#include "variants/program_settings.h"

namespace kvorn {

std::vector<CargoPlan> ReadCargoPlans(const std::filesystem::path& given,
                                      MemoryPlatform& platform) {
    const std::filesystem::path gameDir = AsDirectory(given);
    const GameFile file = ReadGameFile(gameDir);
    // "!game" lies in the home directory; the game's name is the directory's after the "!".
    const std::filesystem::path homeDir = AsDirectory(gameDir.parent_path().parent_path());
    // `gameDir` ends in a separator, so the first parent_path drops only that and filename gives
    // the directory's own name.
    std::string game = Cp1251FromPath(gameDir.parent_path().filename());
    if (!game.empty() && game.front() == '!') game.erase(0, 1);
    const double maxSize = ReadMaxSizePlanet(homeDir);

    std::vector<CargoPlan> plans;
    for (const auto& [number, planet] : file.Planets) {
        CargoPlan plan;
        plan.Planet = number;
        plan.Variant = planet.Variant;
        plan.Dir = PlanDirOf(homeDir, game, number, planet.Variant);
        VariantCalculation calculation(platform);
        // Only NotLoaded rules a plan out here; after other outcomes the form's fields are still
        // read.
        if (calculation.Run(plan.Dir, maxSize) == VariantCalculation::Outcome::NotLoaded) {
            plan.Failure = *calculation.Failure();
        } else {
            plan.Name = calculation.Form().EditNameP().Text();
            try {
                plan.Inputs = ReadPlanInputs(calculation.CalculationSession());
            } catch (const PlatformError& e) {
                // Kept with its plan, so one bad field does not stop the other planets.
                plan.Failure = e;
            }
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

}  // namespace kvorn
