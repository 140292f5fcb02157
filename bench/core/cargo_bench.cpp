// The cargo across a game of 40 planets whose plans run the whole 301 turns, each with a load
// and an unload in its script: the supply and the ledger (the plans read from their folders
// and run on), one shipment ranked, and a budget of 10 turns in 10 chunks.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "cargo/cargo_plans.h"
#include "cargo/cargo_views.h"
#include "form/memory_form.h"
#include "game/game_file.h"
#include "game/plan_import.h"
#include "import/planet_table.h"
#include "settings/text_file.h"

#include "forty_planets.h"

namespace {

namespace fs = std::filesystem;

constexpr int Planets = kvorn::bench::FortyPlanets;

// The base is fully constructed before this body runs, so the temporary directory and the platform
// with its fixed clock are ready for the import, and the base's destructor removes the whole tree
// when the benchmark function returns.
struct Game : kvorn::bench::BenchHome {
    Game() : BenchHome("kvorn-bench-cargo") {
        const kvorn::GameImportRequest request = Request();
        kvorn::ImportGameTable(request, platform);
        // Planet numbers start at 1, and each planet gets turns of its own: planet 1 loads on turn
        // 21 and unloads on turn 101, planet 40 on turns 60 and 140.
        for (int n = 1; n <= Planets; ++n) {
            const std::string load = "ON " + std::to_string(20 + n) + " COL = -0.5";
            const std::string unload = "ON " + std::to_string(100 + n) + " CAP = 2";
            kvorn::WriteTextLines(kvorn::PlanDirOf(dir / "", "bench", n, 1) / "COL_CAP.txt",
                                  {"* plan", load, unload});
        }
        gameDir = kvorn::GameDirOf(dir / "", "bench");
    }
    fs::path gameDir;
};

// The size is compared first, so back() is never reached on an empty vector. Of the inputs, just
// the last plan's are looked at. An error set before the timing loop makes that loop run zero
// times.
void Check(benchmark::State& state, const std::vector<kvorn::CargoPlan>& plans) {
    if (plans.size() != Planets || !plans.back().Inputs) {
        state.SkipWithError("not the game of 40 planets");
    }
}

// The plans read from their folders, as every cargo view begins.
void ReadFortyPlans(benchmark::State& state) {
    Game game;
    // The check sits inside the timed loop, but it costs next to nothing beside reading 40
    // folders.
    for (auto _ : state) Check(state, kvorn::ReadCargoPlans(game.gameDir, game.platform));
}
BENCHMARK(ReadFortyPlans)->Unit(benchmark::kMillisecond);

void SupplyOfFortyPlanets(benchmark::State& state) {
    Game game;
    // Read once ahead of the loop, so that file access stays out of the measured time.
    const std::vector<kvorn::CargoPlan> plans = kvorn::ReadCargoPlans(game.gameDir, game.platform);
    Check(state, plans);
    for (auto _ : state) {
        const std::vector<kvorn::SupplyRow> rows =
            kvorn::GameSupply(plans, std::nullopt, std::nullopt);
        // Each turn accounts for one row more than there are planets: 301 * 41 = 12,341 rows.
        if (rows.size() != 301u * (Planets + 1)) state.SkipWithError("not 301 turns");
    }
}
BENCHMARK(SupplyOfFortyPlanets)->Unit(benchmark::kMillisecond);

void LedgerOfFortyPlanets(benchmark::State& state) {
    Game game;
    const std::vector<kvorn::CargoPlan> plans = kvorn::ReadCargoPlans(game.gameDir, game.platform);
    Check(state, plans);
    for (auto _ : state) {
        const std::vector<kvorn::LedgerRow> rows = kvorn::GameLedger(plans, {});
        if (rows.size() != 2u * Planets) state.SkipWithError("not a load and an unload each");
    }
}
BENCHMARK(LedgerOfFortyPlanets)->Unit(benchmark::kMillisecond);

void ShipmentOverFortyPlanets(benchmark::State& state) {
    Game game;
    const std::vector<kvorn::CargoPlan> plans = kvorn::ReadCargoPlans(game.gameDir, game.platform);
    Check(state, plans);
    for (auto _ : state) {
        const std::vector<kvorn::ShipRow> rows = kvorn::RankShipment(plans, {true, 50, 30}, 40);
        // Here too the size test guards front(), and the rank is checked on the first row alone.
        if (rows.size() != Planets || !rows.front().Rank) state.SkipWithError("not ranked");
    }
}
BENCHMARK(ShipmentOverFortyPlanets)->Unit(benchmark::kMillisecond);

void BudgetOfTenTurnsInTenChunks(benchmark::State& state) {
    Game game;
    const std::vector<kvorn::CargoPlan> plans = kvorn::ReadCargoPlans(game.gameDir, game.platform);
    Check(state, plans);
    kvorn::BudgetRequest request;
    request.Capital = true;
    request.Amount = 100;
    // Both ends count: 39 - 30 + 1 = 10 turns. The scripts' loads on these turns belong to planets
    // 10 to 19.
    request.FirstTurn = 30;
    request.LastTurn = 39;
    for (auto _ : state) {
        const kvorn::BudgetSplit split = kvorn::SplitBudget(plans, request);
        if (split.Plans.size() != Planets) state.SkipWithError("not every plan");
    }
}
BENCHMARK(BudgetOfTenTurnsInTenChunks)->Unit(benchmark::kMillisecond);

}  // namespace

// Stands outside the unnamed namespace because it defines the program's main.
BENCHMARK_MAIN();
