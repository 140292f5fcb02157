// Speed of the comparison of variants: opening it on 20 stored variants of 301 turns each
// (every variant calculated afresh and listed), on a shown main window; beside it the
// calculation of the 20 variants alone, for the list's share; and how long the window's
// event handling waits at most while 20 long variants are calculated.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "comparison/comparison_window.h"
#include "comparison/stored_variants.h"
#include "comparison/variant_summary.h"
#include "form/memory_form.h"
#include "form/session.h"
#include "main_window.h"

namespace {

constexpr int VariantCount = 20;

QTemporaryDir& ComparisonHome() {
    static QTemporaryDir dir;
    return dir;
}

std::filesystem::path PlanetDir() {
    return std::filesystem::path(ComparisonHome().path().toStdString()) / "!bench" / "#7";
}

// An empty planet never completes: every variant runs all 301 turns. The variants differ in
// their start turn and deliveries, as a player's do.
void WriteVariants() {
    static bool written = false;
    if (written) return;
    written = true;
    for (int n = 1; n <= VariantCount; ++n) {
        const std::filesystem::path dir = PlanetDir() / ("Var" + std::to_string(n));
        std::filesystem::create_directories(dir);
        std::ofstream ini(dir / "Kvorn_1.ini", std::ios::binary);
        ini << "[CONST]\r\nGAME=bench\r\nTURN=" << n << "\r\nPLANET=7\r\nPLANET_NAME=None\r\n"
            << "VARIANT=" << n << "\r\nSIZE=1000\r\nRES=10\r\nPOP=0\r\nCOL=0\r\nIND=0\r\nCAP=0\r\n"
            << "[CONDITIONS]\r\nYesTerraforming=" << (n % 2) << "\r\nYesSaveInfoInSubDir=0\r\n";
        std::ofstream script(dir / "COL_CAP.txt", std::ios::binary);
        for (int line = 0; line < 10; ++line) {
            script << "ON " << n + 10 * line << " CAP = 1.5\r\nON " << n + 10 * line + 5
                   << " CAP = NOT\r\n";
        }
    }
}

std::unique_ptr<kvorn::MainWindow> ShownWindowOnThePlanet() {
    WriteVariants();
    auto window =
        std::make_unique<kvorn::MainWindow>(ComparisonHome().filePath(QStringLiteral("Kvorn_2")));
    window->CreateDialogs();
    window->showMaximized();
    (void)QTest::qWaitForWindowExposed(window.get());
    kvorn::MainForm& form = window->CurrentSession().Form;
    form.Edit2().SetText("bench");
    form.SEPlanet().SetValue(7);
    form.SEVar().SetValue(1);
    return window;
}

// From the command to the painted list, for a new comparison window each time.
void BM_OpenComparisonOf20VariantsOf301Turns(benchmark::State& state) {
    auto window = ShownWindowOnThePlanet();
    int rows = 0;
    for (auto _ : state) {
        auto* comparison = new kvorn::ComparisonWindow(window->CurrentSession(), window.get());
        comparison->Open();
        // The variants are calculated on a thread of their own; the list is complete when
        // the last one has been handed over.
        while (comparison->Calculating())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        comparison->List()->viewport()->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        rows = comparison->List()->topLevelItemCount();
        delete comparison;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["variants"] = rows;
    if (rows != VariantCount) state.SkipWithError("the list does not hold the 20 variants");
}
BENCHMARK(BM_OpenComparisonOf20VariantsOf301Turns)->Unit(benchmark::kMillisecond);

// The window's longest wait between two passes of its event handling while the comparison
// calculates 20 variants with scripts of 200,000 lines each (about 3 MB): what a player
// clicking meanwhile would feel. Before the worker thread it was the whole comparison.
void BM_LongestStallDuringComparisonOf20LongVariants(benchmark::State& state) {
    auto window = ShownWindowOnThePlanet();
    const std::filesystem::path planet = PlanetDir().parent_path() / "#8";
    static bool written = false;
    if (!written) {
        written = true;
        std::string script;
        for (int line = 0; line < 200000; ++line) script += "ON 500 COL = 1\r\n";
        for (int n = 1; n <= VariantCount; ++n) {
            const std::filesystem::path dir = planet / ("Var" + std::to_string(n));
            std::filesystem::create_directories(dir);
            std::filesystem::copy_file(PlanetDir() / ("Var" + std::to_string(n)) / "Kvorn_1.ini",
                                       dir / "Kvorn_1.ini",
                                       std::filesystem::copy_options::overwrite_existing);
            std::ofstream(dir / "COL_CAP.txt", std::ios::binary) << script;
        }
    }
    window->CurrentSession().Form.SEPlanet().SetValue(8);
    double longest = 0;
    double whole = 0;
    int rows = 0;
    for (auto _ : state) {
        auto* comparison = new kvorn::ComparisonWindow(window->CurrentSession(), window.get());
        QElapsedTimer clock;
        clock.start();
        comparison->Open();
        qint64 last = clock.nsecsElapsed();
        // A timer of no interval fires at every pass of the event handling.
        QTimer pass;
        pass.setInterval(0);
        QObject::connect(&pass, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longest = std::max(longest, (now - last) / 1e6);
            last = now;
        });
        pass.start();
        longest = std::max(longest, last / 1e6);
        while (comparison->Calculating())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        whole = clock.nsecsElapsed() / 1e6;
        rows = comparison->List()->topLevelItemCount();
        state.PauseTiming();
        delete comparison;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["comparison_ms"] = whole;
    if (rows != VariantCount) state.SkipWithError("the list does not hold the 20 variants");
}
BENCHMARK(BM_LongestStallDuringComparisonOf20LongVariants)->Unit(benchmark::kMillisecond);

// The same 20 variants found and calculated, without a window.
void BM_Summarize20VariantsOf301Turns(benchmark::State& state) {
    WriteVariants();
    const std::string current = PlanetDir().string() + "/Var1/";
    std::size_t rows = 0;
    for (auto _ : state) {
        kvorn::MemoryPlatform platform;
        rows = 0;
        for (const kvorn::StoredVariant& variant : kvorn::StoredVariantsBeside(current)) {
            rows += kvorn::SummarizeVariant(variant.Dir, std::nullopt, platform).Table.Rows.size();
        }
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (rows != VariantCount * 302) state.SkipWithError("not 20 variants of 301 turns");
}
BENCHMARK(BM_Summarize20VariantsOf301Turns)->Unit(benchmark::kMillisecond);

}  // namespace
