// Long command scripts through kvorn-calc. A variant that runs to the turn limit (301 turns)
// under scripts of 1 MB, 20 MB and 1,000,000 lines of "ON 500 COL = 1":
// - the time of the whole calculation in-process (the bound: 1,000,000 lines in at most 5 s);
// - the peak memory of the built kvorn-calc in a child process (getrusage of the child),
//   reported as the counters peak_MB and times_size = peak / script size (the bound: at
//   most 4 times the script's size, the program's own few megabytes included), for the
//   calculation alone and with --save, which also holds the report (a second copy of the
//   script) and writes each file from a text of its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "cli/calculator.h"
#include "form/memory_form.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* Line = "ON 500 COL = 1\r\n";  // 16 bytes

// A variant directory of its own, removed at the end.
class LongVariant {
  public:
    explicit LongVariant(std::size_t scriptBytes) {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("kvorn-bench-" + std::to_string(rd()));
        fs::create_directories(dir_);
        std::ofstream(dir_ / "Kvorn_1.ini", std::ios::binary)
            << "[CONST]\r\nGAME=bench\r\nTURN=40\r\nPLANET=12\r\nPLANET_NAME=Long\r\n"
               "VARIANT=2\r\nSIZE=2000\r\nRES=0.001\r\nPOP=500\r\nCOL=0\r\nIND=0\r\nCAP=0\r\n"
               "[CONDITIONS]\r\nYesTerraforming=0\r\nYesSaveInfoInSubDir=0\r\n";
        std::string script;
        script.reserve(scriptBytes);
        while (script.size() + 16 <= scriptBytes) script += Line;
        std::ofstream(dir_ / "COL_CAP.txt", std::ios::binary) << script;
        size_ = script.size();
    }
    ~LongVariant() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& Dir() const { return dir_; }
    std::size_t Size() const { return size_; }

  private:
    fs::path dir_;
    std::size_t size_ = 0;
};

void CalculateInProcess(benchmark::State& state, std::size_t lines) {
    const LongVariant variant(lines * 16);
    for (auto _ : state) {
        kvorn::MemoryPlatform platform;
        platform.FixedDecimalSeparator = '.';
        std::ostringstream out, err;
        const int code = kvorn::RunCalculator({variant.Dir().string()}, out, err, platform);
        if (code != 0) state.SkipWithError("kvorn-calc failed");
        benchmark::DoNotOptimize(out.str().size());
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// The built program's peak resident memory on a script of `bytes`, in a child.
void PeakMemoryOfTheProgram(benchmark::State& state, std::size_t bytes, bool save = false) {
    const LongVariant variant(bytes);
    long peakKb = 0;
    for (auto _ : state) {
        const pid_t child = ::fork();
        if (child == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            if (save) {
                ::execl(KVORN_CALC, "kvorn-calc", "--save", "--", variant.Dir().c_str(),
                        static_cast<char*>(nullptr));
            } else {
                ::execl(KVORN_CALC, "kvorn-calc", "--", variant.Dir().c_str(),
                        static_cast<char*>(nullptr));
            }
            ::_exit(98);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("kvorn-calc failed");
            break;
        }
        peakKb = usage.ru_maxrss;
    }
    const double peakBytes = static_cast<double>(peakKb) * 1024;
    state.counters["peak_MB"] = peakBytes / (1 << 20);
    state.counters["script_MB"] = static_cast<double>(variant.Size()) / (1 << 20);
    state.counters["times_size"] = peakBytes / static_cast<double>(variant.Size());
}

void BM_PeakMemory1MB(benchmark::State& state) { PeakMemoryOfTheProgram(state, 1 << 20); }
BENCHMARK(BM_PeakMemory1MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PeakMemory20MB(benchmark::State& state) { PeakMemoryOfTheProgram(state, 20 << 20); }
BENCHMARK(BM_PeakMemory20MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PeakMemorySave1MB(benchmark::State& state) { PeakMemoryOfTheProgram(state, 1 << 20, true); }
BENCHMARK(BM_PeakMemorySave1MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PeakMemorySave20MB(benchmark::State& state) {
    PeakMemoryOfTheProgram(state, 20 << 20, true);
}
BENCHMARK(BM_PeakMemorySave20MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// After the peaks: a child's peak counts the pages of the benchmark it was forked from.
void BM_OneMillionLines(benchmark::State& state) { CalculateInProcess(state, 1'000'000); }
BENCHMARK(BM_OneMillionLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
