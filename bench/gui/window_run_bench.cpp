// How long the window takes for the longest run there is (an empty planet, 300 turns), from
// pressing Calculate to the complete table, the window shown. A plain program, without
// Google Benchmark, so that the Windows build has it too and it runs under Wine: it prints
// the fastest and the median of a few runs, in milliseconds.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "form/session.h"
#include "main_window.h"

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
    QTemporaryDir home;
    QTemporaryDir userConfig;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userConfig.path());
    kvorn::MainWindow window(home.filePath(QStringLiteral("Kvorn_2")));
    window.CreateDialogs();
    window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "window_run_bench: the window was not shown\n");
        return 1;
    }
    kvorn::MainForm& form = window.CurrentSession().Form;
    form.EditSize().SetText("1000");
    form.EditRes().SetText("10");
    form.EditPop().SetText("0");
    form.Memo2().SetLines({});
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        window.Widgets().SpeedButton1->click();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("300-turn run in the window: fastest %.1f ms, median %.1f ms (%d runs, %zu rows)\n",
                times.front(), times[times.size() / 2], runs, form.Memo1().Count());
    return 0;
}
