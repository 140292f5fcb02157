// Speed of the growth chart and of the live marking of the command script, on a shown main
// window (offscreen unless QT_QPA_PLATFORM says otherwise; the widgets still paint into
// their backing store, so drawing is part of the figures).
//
// - One edit of a 1,000-line script: a key typed into Memo2 and everything the window does
//   for it up to the repainted editor, with the live marking as the window has it; beside
//   it the same edit in an editor without marking, for the marking's share, and the edit
//   with the calculation starting in the middle of the script's turns, so that about half
//   of its lines are warned of (the warnings are worked out afresh for the whole script
//   after every edit), and a calculation that marks every line of such a script.
// - Opening the chart on a 301-row table: from the command to the painted chart, for a new
//   chart window and for the window opened again after a new table.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "chart/growth_chart.h"
#include "chart/growth_chart_window.h"
#include "form/session.h"
#include "main_window.h"
#include "script_marking.h"
#include "spin_edit.h"

namespace {

QTemporaryDir& EditingHome() {
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<kvorn::MainWindow> ShownWindow() {
    auto window =
        std::make_unique<kvorn::MainWindow>(EditingHome().filePath(QStringLiteral("Kvorn_2")));
    window->CreateDialogs();
    window->showMaximized();
    (void)QTest::qWaitForWindowExposed(window.get());
    return window;
}

// Deliveries, switches with and without effect, comments and faulty lines in turn.
std::vector<std::string> Script(int lines) {
    std::vector<std::string> script;
    for (int i = 0; i < lines; ++i) {
        const std::string turn = std::to_string(i % 300 + 1);
        switch (i % 6) {
            case 0:
                script.push_back("ON " + turn + " COL = 0.5");
                break;
            case 1:
                script.push_back("ON " + turn + " CAP = 12.5 ; capital");
                break;
            case 2:
                script.push_back("ON " + turn + " CAP = NOT");
                break;
            case 3:
                script.push_back("ON " + turn + " COL = NOT");
                break;
            case 4:
                script.push_back("ON " + turn + " GOLD = 3");
                break;
            default:
                script.push_back("* line " + std::to_string(i) + ": a comment");
        }
    }
    return script;
}

// Types a digit at the end of the middle line and takes it back, one edit each, and lets
// the window repaint after each.
void EditInTheMiddle(benchmark::State& state, QPlainTextEdit* editor) {
    editor->setFocus();
    QTextCursor cursor(editor->document()->findBlockByNumber(500));
    cursor.movePosition(QTextCursor::EndOfBlock);
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    QApplication::processEvents();
    bool add = true;
    for (auto _ : state) {
        QTest::keyClick(editor, add ? Qt::Key_5 : Qt::Key_Backspace);
        add = !add;
        QApplication::processEvents();
    }
    state.counters["lines"] = editor->document()->blockCount();
}

void BM_ScriptEditWithMarking(benchmark::State& state) {
    auto window = ShownWindow();
    window->CurrentSession().Form.Memo2().SetLines(Script(1000));
    EditInTheMiddle(state, window->Widgets().Memo2);
}
BENCHMARK(BM_ScriptEditWithMarking)->Unit(benchmark::kMillisecond);

// The same edit with the calculation starting at turn 150: the deliveries and switches for
// turns up to 150 are warned of, and so is every repeated switch.
void BM_ScriptEditWithWarnings(benchmark::State& state) {
    auto window = ShownWindow();
    window->Widgets().SETurn->SetValue(150);
    window->CurrentSession().Form.Memo2().SetLines(Script(1000));
    QApplication::processEvents();
    int warned = 0;
    for (int line = 0; line < 1000; ++line) {
        if (window->ScriptMarking().WarningOf(line).Kind != kvorn::ScriptWarningKind::None) {
            ++warned;
        }
    }
    state.counters["warned"] = warned;
    if (warned < 300) state.SkipWithError("the script has too few warned lines");
    EditInTheMiddle(state, window->Widgets().Memo2);
}
BENCHMARK(BM_ScriptEditWithWarnings)->Unit(benchmark::kMillisecond);

// A calculation that marks every line of a script of 1,000 and 10,000 lines as faulty: each
// mark is a change of the script, and the warnings must not be worked out afresh for each.
void BM_CalculationMarkingEveryLine(benchmark::State& state) {
    auto window = ShownWindow();
    std::vector<std::string> script;
    const int lines = static_cast<int>(state.range(0));
    for (int i = 0; i < lines; ++i) script.push_back("ON " + std::to_string(i) + " GOLD = 3");
    kvorn::MainForm& form = window->CurrentSession().Form;
    for (auto _ : state) {
        state.PauseTiming();
        form.Memo2().SetLines(script);
        QApplication::processEvents();
        state.ResumeTiming();
        window->Widgets().SpeedButton1->click();
        QApplication::processEvents();
    }
    if (form.Memo2().Lines().back().front() != ';') {
        state.SkipWithError("the lines were not marked");
    }
}
BENCHMARK(BM_CalculationMarkingEveryLine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same edit in an editor of the same size and settings without the marking.
void BM_ScriptEditWithoutMarking(benchmark::State& state) {
    auto window = ShownWindow();
    QPlainTextEdit* memo2 = window->Widgets().Memo2;
    QPlainTextEdit plain;
    plain.setFont(memo2->font());
    plain.setLineWrapMode(QPlainTextEdit::NoWrap);
    plain.resize(memo2->size());
    QString text;
    for (const std::string& line : Script(1000)) text += QString::fromStdString(line) + QLatin1Char('\n');
    plain.setPlainText(text);
    plain.show();
    (void)QTest::qWaitForWindowExposed(&plain);
    EditInTheMiddle(state, &plain);
}
BENCHMARK(BM_ScriptEditWithoutMarking)->Unit(benchmark::kMillisecond);

// A variant loaded: the whole 1,000-line script set and marked at once.
void BM_ScriptLoadWithMarking(benchmark::State& state) {
    auto window = ShownWindow();
    const std::vector<std::string> script = Script(1000);
    for (auto _ : state) {
        window->CurrentSession().Form.Memo2().SetLines(script);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ScriptLoadWithMarking)->Unit(benchmark::kMillisecond);

// The table of the longest run there is: an empty planet never completes, 301 turns.
std::unique_ptr<kvorn::MainWindow> WindowWithLongTable() {
    auto window = ShownWindow();
    kvorn::MainForm& form = window->CurrentSession().Form;
    form.EditSize().SetText("1000");
    form.EditRes().SetText("10");
    form.EditPop().SetText("0");
    form.Memo2().Clear();
    window->Widgets().SpeedButton1->click();
    return window;
}

std::size_t ChartRows(const kvorn::GrowthChart& chart) {
    return chart.Series().empty() ? 0 : chart.Series().front().Points.size();
}

void BM_OpenChartFirstTime(benchmark::State& state) {
    auto window = WindowWithLongTable();
    std::size_t rows = 0;
    for (auto _ : state) {
        auto* chart = new kvorn::GrowthChartWindow(
            window->CurrentSession().Form.Memo1(), window->Widgets().Memo1,
            window->CurrentSession().Form.Memo2(), window->Widgets().Memo2, window.get());
        chart->Open();
        chart->Chart()->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        rows = ChartRows(*chart->Chart());
        delete chart;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    if (rows != 302) state.SkipWithError("the chart does not hold the 301-turn table");
}
BENCHMARK(BM_OpenChartFirstTime)->Unit(benchmark::kMillisecond);

// SpeedButton6 again after a new table was calculated while the chart was closed.
void BM_ReopenChartAfterNewTable(benchmark::State& state) {
    auto window = WindowWithLongTable();
    QToolButton* button = window->Widgets().SpeedButton6;
    button->click();
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        window->ChartWindow()->close();
        // The same table again, as a new calculation leaves it.
        kvorn::Memo& memo1 = window->CurrentSession().Form.Memo1();
        memo1.SetLines(std::vector<std::string>(memo1.Lines()));
        QApplication::processEvents();
        state.ResumeTiming();
        button->click();
        window->ChartWindow()->Chart()->repaint();
        QApplication::processEvents();
    }
    rows = ChartRows(*window->ChartWindow()->Chart());
    state.counters["rows"] = static_cast<double>(rows);
    if (rows != 302) state.SkipWithError("the chart does not hold the 301-turn table");
}
BENCHMARK(BM_ReopenChartAfterNewTable)->Unit(benchmark::kMillisecond);

}  // namespace
