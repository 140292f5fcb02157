// Cost of saving and loading a variant: a plain variant, and one whose settings file holds
// 200 MB of the player's own lines ahead of the program's sections (every key is then found
// at the far end). A save reads and replaces the settings file once for all its keys;
// "KeyByKey" writes the same keys one call each, one reading and one replacement per key.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "form/memory_form.h"
#include "form/session.h"
#include "settings/files.h"
#include "variants/variant_store.h"

namespace {

namespace fs = std::filesystem;

struct Variant {
    explicit Variant(std::size_t fillerBytes) {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("kvorn-bench-" + std::to_string(rd()));
        fs::create_directories(dir);
        platform.FixedNow = "01.02.2024 10:20:30";
        kvorn::BindHandlers(session);
        form.MemoNote().SetLines({"a note"});
        form.Memo2().SetLines({"ON 3 COL = 1", "ON 5 CAP = NOT"});
        form.Memo1().SetLines(std::vector<std::string>(60, std::string(70, '-')));
        std::ofstream out(dir / kvorn::SettingsFileName, std::ios::binary);
        if (fillerBytes > 0) {
            out << "[PLAYER]\r\n";
            const std::string line = "note=" + std::string(93, 'x') + "\r\n";
            for (std::size_t n = 0; n < fillerBytes; n += line.size()) out << line;
        }
    }
    ~Variant() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    kvorn::MemoryForm form;
    kvorn::MemoryPlatform platform;
    kvorn::Session session{form, platform};
};

void SaveVariant(benchmark::State& state) {
    Variant v(static_cast<std::size_t>(state.range(0)) << 20);
    int round = 0;
    for (auto _ : state) {
        // A value that changes, so that every save really replaces the file.
        v.form.EditPop().SetText(std::to_string(++round));
        kvorn::SaveVariant(v.session, v.dir);
    }
}
BENCHMARK(SaveVariant)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveVariant)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond);

void LoadVariant(benchmark::State& state) {
    Variant v(static_cast<std::size_t>(state.range(0)) << 20);
    kvorn::SaveVariant(v.session, v.dir);
    for (auto _ : state) kvorn::LoadVariant(v.session, v.dir);
}
BENCHMARK(LoadVariant)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadVariant)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond);

// The keys of one save written one call each, as saves were once made.
void KeyByKey(benchmark::State& state) {
    Variant v(static_cast<std::size_t>(state.range(0)) << 20);
    const fs::path ini = v.dir / kvorn::SettingsFileName;
    const char* const keys[] = {"GAME", "TURN", "PLANET", "PLANET_NAME", "VARIANT", "SIZE",
                                "RES",  "POP",  "COL",    "IND",         "CAP",     "DateOfCalc"};
    int round = 0;
    for (auto _ : state) {
        const std::string value = std::to_string(++round);
        for (const char* key : keys) kvorn::IniWriteString(ini, "CONST", key, value);
        kvorn::IniWriteString(ini, "CONDITIONS", "YesTerraforming", value);
        kvorn::IniWriteString(ini, "CONDITIONS", "YesSaveInfoInSubDir", value);
    }
}
BENCHMARK(KeyByKey)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(KeyByKey)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
