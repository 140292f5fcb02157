// Speed of the window: from start to the shown main window, and from pressing Calculate to
// the complete table of a typical variant (a 20-line script, run to completion). Runs on
// the offscreen platform unless QT_QPA_PLATFORM says otherwise; the widgets still paint
// into their backing store, so the table's drawing is part of the figures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "form/session.h"
#include "main_window.h"
#include "platform/single_instance.h"

namespace {

QTemporaryDir& StartHome() {
    static QTemporaryDir dir;
    return dir;
}

QString ExecutableInHome() { return StartHome().filePath(QStringLiteral("Kvorn_2")); }

std::vector<std::string> TypicalScript() {
    std::vector<std::string> script;
    for (int turn = 1; turn <= 20; ++turn) {
        script.push_back("ON " + std::to_string(turn) + (turn % 2 ? " COL = 2.5" : " CAP = 10.1"));
    }
    return script;
}

// Handles events until the window is on the screen. QTest's wait sleeps ten milliseconds
// after each pass of events, and the figure would hold that sleep where the window system
// exposes the window only after the first pass.
bool WaitUntilExposed(QWidget& window) {
    QTimer giveUp;
    giveUp.setSingleShot(true);
    giveUp.start(5000);
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (!giveUp.isActive()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void BM_StartToShownWindow(benchmark::State& state) {
    for (auto _ : state) {
        kvorn::InstanceLocks locks =
            kvorn::AcquireInstanceLocks("Kvorn_2-bench", kvorn::LockDirectories());
        kvorn::MainWindow window(ExecutableInHome());
        window.CreateDialogs();
        window.showMaximized();
        if (!WaitUntilExposed(window)) state.SkipWithError("window not shown");
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond);

// Calculate pressed again and again on a shown window with the given Pop and script.
void CalculateThroughWindow(benchmark::State& state, const char* pop,
                            std::vector<std::string> script) {
    kvorn::MainWindow window(ExecutableInHome());
    window.CreateDialogs();
    window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&window)) state.SkipWithError("window not shown");
    kvorn::MainForm& form = window.CurrentSession().Form;
    form.EditSize().SetText("1000");
    form.EditRes().SetText("10");
    form.EditPop().SetText(pop);
    form.Memo2().SetLines(std::move(script));
    std::size_t rows = 0;
    for (auto _ : state) {
        window.Widgets().SpeedButton1->click();
        rows = form.Memo1().Count();
    }
    state.counters["memo_lines"] = static_cast<double>(rows);
}

// A planet that grows to completion in about thirty turns.
void BM_CalculateTypicalVariant(benchmark::State& state) {
    CalculateThroughWindow(state, "100", TypicalScript());
}
BENCHMARK(BM_CalculateTypicalVariant)->Unit(benchmark::kMillisecond);

// The longest run there is: an empty planet never completes, the run stops after 300 turns.
void BM_CalculateThreeHundredTurns(benchmark::State& state) {
    CalculateThroughWindow(state, "0", {});
}
BENCHMARK(BM_CalculateThreeHundredTurns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef __linux__
    // The variants and settings a calculation saves are synced to the disk, which on a busy
    // machine takes longer than the whole run: the figures are the window's, so its files go
    // to memory where that is at hand.
    if (qEnvironmentVariableIsEmpty("TMPDIR") &&
        QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
        qputenv("TMPDIR", "/dev/shm");
    }
#endif
    QApplication app(argc, argv);
    // Where the windows stood is kept in a directory of this run, not in the user's own
    // configuration: every window opens as at a first start.
    QTemporaryDir userConfig;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userConfig.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
