// The comparison calculated off the window's thread: the worker hands over exactly what the
// same calculations give when run directly, failures included; the window answers while
// long variants are calculated; closing it, starting again or destroying it mid-run is safe.
#include "comparison/comparison_worker.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "comparison_wait.h"
#include "comparison/comparison_window.h"
#include "golden_tree.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

using Column = ComparisonWindow::Column;

// Everything the window shows of a compared variant, and what the chart and the side by
// side view take from it, as one text: a difference prints where it is.
std::string Describe(const ComparedVariant& c) {
    std::ostringstream out;
    const SummaryLine& l = c.Summary.Line;
    out << c.Variant.Name << ' ' << c.Variant.Number << ' ' << c.Variant.Dir.string() << '\n'
        << l.Game << '|' << l.Planet << '|' << l.Name << '|' << l.Variant << '|' << l.StartTurn
        << '|' << l.LastTurn << '|' << l.Note << '|' << l.Pop << '|' << l.Ind << '|' << l.Cap
        << "\nfailed " << c.Summary.Failed << " failure "
        << (c.Summary.Failure ? c.Summary.Failure->what() : "-") << " lines "
        << c.Summary.ScriptLines << " size " << c.EndSize << " layout "
        << static_cast<int>(c.Summary.Table.Layout) << '\n';
    for (const ResultRow& row : c.Summary.Table.Rows) {
        out << row.Turn.Text << ' ' << row.Size.Text << ' ' << row.Pop.Text << ' ' << row.Col.Text
            << ' ' << row.Ind.Text << ' ' << row.Cap.Text << ' ' << row.Note << '\n';
    }
    for (const auto& [line, message] : c.Summary.MarkedLines)
        out << line << ": " << message << '\n';
    return out.str();
}

std::string LongScript(std::size_t lines) {
    std::string script;
    script.reserve(lines * 16);
    for (std::size_t i = 0; i < lines; ++i) script += "ON 500 COL = 1\r\n";
    return script;
}

class ComparisonWorkerTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        const std::string data = std::string(KVORN_TEST_DATA) + "/cli/summary/variants/";
        CopyTree(data + "complete", planet() / "Var1");
        CopyTree(data + "turn_limit", planet() / "Var2");
        // Floating point division by zero after a few rows.
        CopyTree(data + "fault", planet() / "Var3");
        Form().Edit2().SetText("velmora_17");
        Form().SEPlanet().SetValue(12);
        Form().SEVar().SetValue(1);
        window_->RememberInputs();
    }

    fs::path planet() const { return home_.Path() / "!velmora_17" / "#12"; }

    // Var4 to Var<3 + count>: the turn limit's variant with a script of `lines` lines.
    void AddLongVariants(int count, std::size_t lines) {
        const std::string script = LongScript(lines);
        for (int n = 4; n < 4 + count; ++n) {
            const fs::path dir = planet() / ("Var" + std::to_string(n));
            CopyTree(planet() / "Var2", dir);
            WriteFileBytes(dir / "COL_CAP.txt", script);
        }
    }

    ComparisonRequest Request() const {
        ComparisonRequest request;
        request.Current = (planet() / "Var1").string() + "/";
        return request;
    }

    ComparisonWindow* ClickCompare() {
        QTest::mouseClick(Find<QToolButton>("SpeedButton7"), Qt::LeftButton);
        return window_->Comparison();
    }

    static QStringList Rows(const ComparisonWindow* comparison) {
        QStringList rows;
        for (const auto& row : comparison->ListCells()) {
            QStringList cells;
            for (const std::string& cell : row) cells << QString::fromStdString(cell);
            rows << cells.join('|');
        }
        return rows;
    }
};

// The variants a player has, with one that cannot be loaded and one that faults: the worker
// hands over, in the list's order, what the calculations give when run on the caller's thread.
TEST_F(ComparisonWorkerTest, HandsOverWhatTheDirectCalculationGives) {
    CopyTree(planet() / "Var1", planet() / "Var5");
    fs::remove(planet() / "Var5" / "Kvorn_1.ini");
    fs::create_directory(planet() / "Var5" / "Kvorn_1.ini");
    AddLongVariants(1, 1000);

    std::vector<std::string> expected;
    std::size_t listed = 0;
    CompareVariants(
        Request(), [&](std::size_t count) { listed = count; },
        [&](ComparedVariant&& c) { expected.push_back(Describe(c)); }, [] { return false; });
    ASSERT_EQ(listed, 5u);
    ASSERT_EQ(expected.size(), 5u);

    ComparisonWorker worker(Request(), nullptr);
    std::vector<std::string> handed;
    QObject::connect(&worker, &ComparisonWorker::Progressed, [&] {
        for (const ComparedVariant& c : worker.TakeDone()) handed.push_back(Describe(c));
    });
    QSignalSpy finished(&worker, &ComparisonWorker::Finished);
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_FALSE(worker.Running());
    ASSERT_EQ(handed.size(), expected.size());
    for (std::size_t i = 0; i < handed.size(); ++i) EXPECT_EQ(handed[i], expected[i]);

    // And the window lists them with the failures' errors as their notes.
    ComparisonWindow* comparison = ClickCompare();
    ASSERT_TRUE(WaitForComparison(comparison));
    const QStringList notes = [&] {
        QStringList texts;
        for (int i = 0; i < comparison->List()->topLevelItemCount(); ++i) {
            texts << comparison->List()->topLevelItem(i)->text(Column::NoteColumn);
        }
        return texts;
    }();
    EXPECT_EQ(
        notes,
        (QStringList{"The End.  CAP=POP", "OutOfRange. Turns>300",
                     "Floating point division by zero", "OutOfRange. Turns>300",
                     QStringLiteral("Cannot open file ") +
                         QString::fromStdString((planet() / "Var5" / "Kvorn_1.ini").string())}));
    EXPECT_TRUE(closer_.Messages.empty());
}

// The click returns before long variants are calculated, and whatever is under way when the
// window closes, when a new comparison starts or when the windows go is dropped safely (the
// sanitizer build runs this too).
TEST_F(ComparisonWorkerTest, ClosingOrStartingAgainMidRunIsSafe) {
    AddLongVariants(4, 150000);
    ComparisonWindow* comparison = ClickCompare();
    ASSERT_NE(comparison, nullptr);
    EXPECT_TRUE(comparison->Calculating()) << "the window waited for the calculations";
    QSignalSpy calculated(comparison, &ComparisonWindow::Calculated);

    // Closed once the first variant is in, while the others are calculated.
    QSignalSpy progressed(comparison->findChild<ComparisonWorker*>(),
                          &ComparisonWorker::Progressed);
    ASSERT_TRUE(progressed.wait(30000));
    comparison->close();
    EXPECT_FALSE(comparison->Calculating());
    // The dropped worker goes by itself once its thread has stopped.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return comparison->findChildren<ComparisonWorker*>().isEmpty(); }, 30000));
    EXPECT_EQ(calculated.count(), 0);

    // Opened again, and started again twice over: one complete list, the one a single
    // comparison gives.
    comparison = ClickCompare();
    comparison->Refresh();
    comparison->Refresh();
    ASSERT_TRUE(WaitForComparison(comparison));
    EXPECT_EQ(calculated.count(), 1);
    const QStringList rows = Rows(comparison);
    ASSERT_EQ(rows.size(), 8);  // the heading and seven variants
    comparison->Refresh();
    ASSERT_TRUE(WaitForComparison(comparison));
    EXPECT_EQ(Rows(comparison), rows);

    // A comparison under way when the main window (and so the comparison) is destroyed.
    comparison->Refresh();
    EXPECT_TRUE(comparison->Calculating());
    window_.reset();
}

// F6 with a variant of a million script lines beside the current one: listed with its
// length and its end, the window answering meanwhile.
TEST_F(ComparisonWorkerTest, F6ListsAVariantWithAVeryLongScript) {
    AddLongVariants(1, 1000000);
    QTest::keyClick(window_.get(), Qt::Key_F6);
    ComparisonWindow* comparison = window_->Comparison();
    ASSERT_NE(comparison, nullptr);
    EXPECT_TRUE(comparison->Calculating());
    ASSERT_TRUE(WaitForComparison(comparison, 60000));
    const QTreeWidgetItem* row = comparison->List()->topLevelItem(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(Column::DirectoryColumn), QStringLiteral("Var4"));
    EXPECT_EQ(row->text(Column::LinesColumn), QStringLiteral("1000000"));
    EXPECT_EQ(row->text(Column::NoteColumn), QStringLiteral("OutOfRange. Turns>300"));
    EXPECT_TRUE(closer_.Messages.empty());
}

}  // namespace
}  // namespace kvorn::test
