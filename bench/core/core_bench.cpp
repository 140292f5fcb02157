// Speed of the calculation core through the Calculate button's run on the in-memory form: a
// planet so short of resources that industry never catches up with the population runs to the
// turn limit (301 turns), under command scripts of 10, 1,000 and 10,000 lines. Every turn
// reads the whole script three times, so the cost must grow linearly with its length.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calculation/calculation_run.h"
#include "form/memory_form.h"
#include "form/session.h"
#include "simulation/command_script.h"

namespace {

using kvorn::MemoryForm;
using kvorn::MemoryPlatform;
using kvorn::Session;

// Deliveries, switches and comments in turn, spread over the whole run: the mix of the
// process benchmark, with capital deliveries small enough that even 10,000 lines never let
// industry catch up.
std::vector<std::string> Script(int lines) {
    std::vector<std::string> script;
    script.reserve(static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        const std::string turn = std::to_string(i * 7 % 300 + 1);
        switch (i % 4) {
            case 0:
                script.push_back("ON " + turn + " COL = 0.5");
                break;
            case 1:
                script.push_back("ON " + turn + " CAP = 0.0125");
                break;
            case 2:
                script.push_back("ON " + turn + " CAP = NOT");
                break;
            default:
                script.push_back("* line " + std::to_string(i) + ": a comment");
        }
    }
    return script;
}

struct Bench {
    explicit Bench(int lines) {
        platform.FixedNow = "01.02.2024 10:20:30";
        platform.FixedDecimalSeparator = '.';
        kvorn::BindHandlers(session);
        form.EditSize().SetText("1000");
        form.EditRes().SetText("0.0001");
        form.EditPop().SetText("1000");
        form.Memo2().SetLines(Script(lines));
    }
    MemoryForm form;
    MemoryPlatform platform;
    Session session{form, platform};
};

// Heading block (9 lines), the initial row, 301 turns, the closing rule.
constexpr std::size_t FullTableLines = 9 + 1 + 301 + 1;

void BM_FullRun(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const bool ran = kvorn::RunCalculation(b.session);
        benchmark::DoNotOptimize(ran);
    }
    if (b.form.Memo1().Count() != FullTableLines) {
        state.SkipWithError("the run did not reach the turn limit");
    }
    state.SetComplexityN(state.range(0));
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(state.range(0)) * 301 * 3,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FullRun)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The script queries of one turn alone: the switches of both activities, then the deliveries.
void BM_TurnQueries(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    kvorn::Memo& script = b.form.Memo2();
    std::int32_t turn = 0;
    for (auto _ : state) {
        turn = turn % 300 + 1;
        benchmark::DoNotOptimize(kvorn::ActivitiesEnabled(script, turn));
        benchmark::DoNotOptimize(kvorn::CollectDeliveries(script, turn));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TurnQueries)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
