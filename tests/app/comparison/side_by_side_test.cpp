// "Side by side" in the comparison: two ticked variants' tables turn by turn with the
// differences and the first turn where they part, and their two scripts.
#include "comparison/side_by_side.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cmath>

#include "comparison_wait.h"
#include "comparison/comparison_window.h"
#include "golden_tree.h"
#include "comparison/side_by_side_window.h"
#include "text/str.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

using Column = ComparisonWindow::Column;

// Puts the two heading lines before the rows and has ReadResultTable parse the lot, so a test
// spells out only its rows. The rows are padded to the heading's column widths; keep that padding
// when changing a value.
ResultTable TableOf(const std::vector<const char*>& rows) {
    std::vector<std::string> lines = {"Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |%POP |%IND |",
                                      "====+=======+=======+=======+=======+=======+=====+=====+"};
    for (const char* row : rows) lines.emplace_back(row);
    return ReadResultTable(lines);
}

// The tables agree at turn 0, differ in IND alone at turn 1, and only the first goes on to turn 2.
TEST(SideBySide, DifferencesTurnByTurnAndTheFirstTurnWhereTheyPart) {
    const ResultTable a = TableOf({"   0 1000.00    0.00  250.00    0.00    0.00 100.0   0.0",
                                   "   1 1000.00   10.00  300.00   20.00    0.00 100.0   2.0",
                                   "   2 1000.00   20.00  350.00   40.00    5.00 100.0   4.0"});
    const ResultTable b = TableOf({"   0 1000.00    0.00  250.00    0.00    0.00 100.0   0.0",
                                   "   1 1000.00   10.00  300.00   25.00    0.00 100.0   2.5"});
    const TablesSideBySide both = SideBySide(a, b);
    // The longer table sets the number of rows: turn 2 stays although the second table ends at
    // turn 1.
    ASSERT_EQ(both.Rows.size(), 3u);
    EXPECT_FALSE(both.Rows[0].Differs);
    EXPECT_TRUE(both.Rows[1].Differs);
    // 25.00 less 20.00. The equal Pop on the next line gives a difference of 0 that is present,
    // unlike the absent one of turn 2.
    EXPECT_DOUBLE_EQ(*both.Rows[1].DeltaInd, 5);
    EXPECT_DOUBLE_EQ(*both.Rows[1].DeltaPop, 0);
    // Only the first table has turn 2.
    EXPECT_TRUE(both.Rows[2].Differs);
    // With no second row there is nothing to subtract from, so the difference is empty rather than
    // 0 or -5.
    EXPECT_FALSE(both.Rows[2].DeltaCap);
    EXPECT_FALSE(both.Rows[2].Second);
    ASSERT_TRUE(both.FirstParting);
    // Turn 1, where IND differs, comes before turn 2, where one table has ended.
    EXPECT_EQ(*both.FirstParting, 1);
    // Equal tables never part, which an empty value tells apart from parting at turn 0.
    EXPECT_FALSE(SideBySide(a, a).FirstParting);
}

// Every difference is the second table's value less the first's, whichever is larger.
TEST(SideBySide, EveryDifferenceIsTheSecondLessTheFirst) {
    const ResultTable a = TableOf({"   0 1000.00    0.00  250.00   10.00    7.50 100.0   1.0",
                                   "   1  900.00   10.00  300.00   20.00    2.25  90.0   2.0"});
    const ResultTable b = TableOf({"   0 1000.50    0.00  250.00   13.00    1.25 100.0   1.3",
                                   "   1  850.00   10.00  300.00   26.00    3.00  85.0   2.6"});
    const TablesSideBySide both = SideBySide(a, b);
    // Must stop the test on failure: the loop below indexes the two expected entries by the number
    // of rows.
    ASSERT_EQ(both.Rows.size(), 2u);
    struct Expected {
        double pop, ind, cap;
    };
    // Both signs occur, so a swapped subtraction or an absolute value fails: at turn 0 CAP gives
    // 1.25 - 7.50 = -6.25, at turn 1 Pop gives 850 - 900 = -50.
    const Expected expected[] = {{0.5, 3, -6.25}, {-50, 6, 0.75}};
    for (std::size_t i = 0; i < both.Rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(*both.Rows[i].DeltaPop, expected[i].pop);
        EXPECT_DOUBLE_EQ(*both.Rows[i].DeltaInd, expected[i].ind);
        EXPECT_DOUBLE_EQ(*both.Rows[i].DeltaCap, expected[i].cap);
        EXPECT_TRUE(both.Rows[i].Differs);
    }
}

using SideBySideTest = WindowTest;

// Runs the whole path from variants on disk through the comparison's ticks to the view. Var1 and
// Var2 start from the same files, so only the script written below makes them part.
TEST_F(SideBySideTest, TwoTickedVariantsTurnByTurnWithTheirScripts) {
    const std::string data = std::string(KVORN_TEST_DATA) + "/cli/summary/variants/";
    const fs::path planet = home_.Path() / "!velmora_17" / "#12";
    CopyTree(data + "complete", planet / "Var1");
    CopyTree(data + "complete", planet / "Var2");
    CopyTree(data + "turn_limit", planet / "Var3");
    // Var2: Var1 with a delivery at turn 4.
    WriteFileBytes(planet / "Var2" / "COL_CAP.txt", "ON 4 CAP = 50\r\n");
    Form().Edit2().SetText("velmora_17");
    Form().SEPlanet().SetValue(12);
    QTest::mouseClick(Find<QToolButton>("SpeedButton7"), Qt::LeftButton);
    ComparisonWindow* comparison = window_->Comparison();
    // The list is filled from another thread, so its rows can be ticked only after this wait.
    ASSERT_TRUE(WaitForComparison(comparison));
    auto* button = comparison->findChild<QPushButton*>(QStringLiteral("SideBySideButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Side by side"));
    EXPECT_FALSE(button->isEnabled());

    QTreeWidget* list = comparison->List();
    // Finds the row by its directory, not its position. A name that is not listed ticks nothing,
    // and the checks after the call have to notice.
    auto tick = [list](const char* name) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(Column::DirectoryColumn) == QLatin1String(name)) {
                list->topLevelItem(i)->setCheckState(Column::DirectoryColumn, Qt::Checked);
            }
        }
    };
    // Ticked before Var1 on purpose: the heading checked below still reads "Var1 / Var2", so the
    // order of ticking does not decide which comes first.
    tick("Var2");
    EXPECT_FALSE(button->isEnabled());
    tick("Var1");
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    SideBySideWindow* view = comparison->SideBySide();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    // The delivery of turn 4 is part of row 4: the tables part there.
    ASSERT_TRUE(view->Compared().FirstParting);
    EXPECT_EQ(*view->Compared().FirstParting, 4);
    EXPECT_TRUE(view->Heading()->text().contains(QStringLiteral("Var1 / Var2")));
    // The blank before the 4 keeps a turn such as 14 from passing.
    EXPECT_TRUE(view->Heading()->text().endsWith(QStringLiteral(" 4")));
    // The view makes the parting row its current one.
    QTreeWidgetItem* parted = view->Rows()->currentItem();
    ASSERT_NE(parted, nullptr);
    EXPECT_EQ(parted->text(0), QStringLiteral("4"));
    EXPECT_TRUE(parted->font(0).bold());
    // Row 0 lies before the parting, so it shows the background of a row without differences.
    EXPECT_NE(parted->background(0), view->Rows()->topLevelItem(0)->background(0));
    EXPECT_EQ(view->SecondScript()->toPlainText(), QStringLiteral("ON 4 CAP = 50"));
    // Under each "Δ" heading the second's value less the first's, as the columns show them.
    QTreeWidget* rows = view->Rows();
    // Gives -1 for a heading that is not there; the assertions below catch it before it is used as
    // a column.
    auto columnOf = [rows](const QString& heading) {
        for (int c = 0; c < rows->columnCount(); ++c) {
            if (rows->headerItem()->text(c) == heading) return c;
        }
        return -1;
    };
    // Counts the cells that really differ, since columns full of zeros would satisfy the
    // comparison too.
    int checked = 0;
    for (const char* value : {"Pop", "IND", "CAP"}) {
        const QString name = QString::fromLatin1(value);
        const int first = columnOf(name + QStringLiteral(" Var1"));
        const int second = columnOf(name + QStringLiteral(" Var2"));
        const int delta = columnOf(QStringLiteral("Δ ") + name);
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        ASSERT_GE(delta, 0);
        for (int r = 0; r < rows->topLevelItemCount(); ++r) {
            const QTreeWidgetItem* item = rows->topLevelItem(r);
            if (item->text(first).isEmpty() || item->text(second).isEmpty()) continue;
            const double difference =
                item->text(second).toDouble() - item->text(first).toDouble();
            // The tolerance allows for rounding in the second decimal, while a value off by a
            // whole 0.01 fails.
            EXPECT_NEAR(item->text(delta).toDouble(), difference, 0.006)
                << value << " turn " << item->text(0).toStdString();
            if (std::abs(difference) > 0.005) ++checked;
        }
    }
    EXPECT_GT(checked, 3);
    EXPECT_FALSE(view->FirstScript()->toPlainText().isEmpty());

    // A third tick disables the button again: it takes exactly two variants.
    tick("Var3");
    EXPECT_FALSE(button->isEnabled());
}

}  // namespace
}  // namespace kvorn::test
