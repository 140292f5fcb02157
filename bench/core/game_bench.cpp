// A game of 40 planets whose plans run the whole 301 turns: the import of the client's table
// (40 plans written, calculated and saved) and the game's overview (40 plans calculated).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "form/memory_form.h"
#include "game/game_file.h"
#include "game/game_overview.h"
#include "game/plan_import.h"
#include "import/planet_table.h"

#include "forty_planets.h"

namespace {

namespace fs = std::filesystem;

constexpr int Planets = kvorn::bench::FortyPlanets;

struct Home : kvorn::bench::BenchHome {
    Home() : BenchHome("kvorn-bench-game") {}
};

void ImportFortyPlanets(benchmark::State& state) {
    Home home;
    const kvorn::GameImportRequest request = home.Request();
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(home.dir / "!bench", ec);
        state.ResumeTiming();
        const kvorn::GameImportResult result = kvorn::ImportGameTable(request, home.platform);
        if (result.Planets.size() != Planets) state.SkipWithError("not every planet imported");
    }
}
BENCHMARK(ImportFortyPlanets)->Unit(benchmark::kMillisecond);

void UpdateFortyPlanets(benchmark::State& state) {
    Home home;
    kvorn::GameImportRequest request = home.Request();
    kvorn::ImportGameTable(request, home.platform);
    // The next turn's update: a fresh run of each plan for the drift, then the plan again.
    request.Turn = 1;
    for (auto _ : state) kvorn::ImportGameTable(request, home.platform);
}
BENCHMARK(UpdateFortyPlanets)->Unit(benchmark::kMillisecond);

void OverviewOfFortyPlanets(benchmark::State& state) {
    Home home;
    kvorn::ImportGameTable(home.Request(), home.platform);
    const fs::path gameDir = kvorn::GameDirOf(home.dir / "", "bench");
    for (auto _ : state) {
        const kvorn::GameOverview overview = kvorn::ReadGameOverview(gameDir, home.platform);
        if (overview.Rows.size() != Planets || overview.Rows.back().LastTurn != "301") {
            state.SkipWithError("not the game of 40 planets of 301 turns");
        }
    }
}
BENCHMARK(OverviewOfFortyPlanets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
