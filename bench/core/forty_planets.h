#pragma once
// A game of 40 planets in a home directory of its own, for the benchmarks of the whole game
// and of its cargo: the client's table of planets that grow too slowly to be complete within
// the turn limit (so that every plan runs the whole 301 turns), and the request that imports
// all of them.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "form/memory_form.h"
#include "game/plan_import.h"
#include "import/planet_table.h"

namespace kvorn::bench {

constexpr int FortyPlanets = 40;

inline std::vector<std::string> SlowGameTable() {
    std::vector<std::string> table = {
        "NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE"};
    for (int n = 1; n <= FortyPlanets; ++n) {
        table.push_back(std::to_string(n) + "\tPlanet" + std::to_string(n) + "\t10000\t" +
                        "1\t0\t0.01\tx\t0\t0\t0\t0\tHumans");
    }
    return table;
}

// A temporary home, removed at the end, with a clock that stands still.
struct BenchHome {
    explicit BenchHome(const std::string& name) {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        platform.FixedNow = "01.02.2024 10:20:30";
    }
    ~BenchHome() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    // Every planet of the table, for the game "bench" at turn 0.
    GameImportRequest Request() const {
        GameImportRequest request;
        request.HomeDir = dir / "";
        request.Game = "bench";
        request.Turn = 0;
        request.Table = *ReadPlanetTable(SlowGameTable());
        for (std::size_t i = 0; i < request.Table.size(); ++i) request.Chosen.push_back(i);
        request.Race = "Humans";
        return request;
    }

    std::filesystem::path dir;
    MemoryPlatform platform;
};

}  // namespace kvorn::bench
