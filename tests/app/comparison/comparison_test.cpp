// The comparison of variants through the real windows: SpeedButton7 and F6, the list against
// what kvorn-calc --summary prints for the same directories, sorting, opening a variant by
// a double click or Enter, following calculations, and the ticked variants on the chart.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "comparison_wait.h"
#include "comparison/comparison_window.h"
#include "encoding/cp1251.h"
#include "golden_tree.h"
#include "chart/growth_chart.h"
#include "chart/growth_chart_window.h"
#include "settings/files.h"
#include "text/str.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

namespace fs = std::filesystem;

using Column = ComparisonWindow::Column;

// The fixture of kvorn-calc --summary (complete, turn limit, fault) as the planet's Var1,
// Var2 and Var3, and the window's fields on that planet.
class ComparisonTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        const std::string data = std::string(KVORN_TEST_DATA) + "/cli/summary/";
        const char* fixtures[] = {"complete", "turn_limit", "fault"};
        for (int i = 0; i < 3; ++i) {
            CopyTree(data + "variants/" + fixtures[i], planet() / ("Var" + std::to_string(i + 1)));
        }
        summaryLines_ = SplitLines(ReadFileBytes(data + "expected/stdout.txt"));
        Form().Edit2().SetText("velmora_17");
        Form().SEPlanet().SetValue(12);
        Form().SEVar().SetValue(1);
        // The fields set here are the test's starting point, not the player's typing.
        window_->RememberInputs();
    }

    fs::path planet() const { return home_.Path() / "!velmora_17" / "#12"; }

    ComparisonWindow* OpenComparison() {
        QTest::mouseClick(Find<QToolButton>("SpeedButton7"), Qt::LeftButton);
        ComparisonWindow* comparison = window_->Comparison();
        EXPECT_NE(comparison, nullptr);
        if (comparison) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(comparison));
            EXPECT_TRUE(WaitForComparison(comparison));
        }
        return comparison;
    }

    static QStringList ColumnTexts(ComparisonWindow* comparison, int column) {
        QStringList texts;
        QTreeWidget* list = comparison->List();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            texts << list->topLevelItem(i)->text(column);
        }
        return texts;
    }

    static QTreeWidgetItem* Row(ComparisonWindow* comparison, const char* directory) {
        QTreeWidget* list = comparison->List();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(Column::DirectoryColumn) == QLatin1String(directory)) {
                return list->topLevelItem(i);
            }
        }
        ADD_FAILURE() << "no row " << directory;
        return nullptr;
    }

    static void ClickHeader(ComparisonWindow* comparison, int column) {
        QHeaderView* header = comparison->List()->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    static void DoubleClick(ComparisonWindow* comparison, QTreeWidgetItem* item) {
        QTreeWidget* list = comparison->List();
        const QPoint at = list->visualItemRect(item).center();
        // A double click is a click followed by a double-click event, as a mouse gives them.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    std::map<std::string, std::string> VariantFiles() const { return ReadTree(planet()); }

    std::vector<std::string> summaryLines_;
};

TEST_F(ComparisonTest, ListsWhatTheSummaryPrintsForEveryStoredVariant) {
    const auto before = VariantFiles();
    ComparisonWindow* comparison = OpenComparison();
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(comparison->windowTitle(), QString::fromUtf8("Сравнить варианты"));
    EXPECT_EQ(Find<QToolButton>("SpeedButton7")->toolTip(), QString::fromUtf8("Сравнить варианты"));
    EXPECT_FALSE(Find<QToolButton>("SpeedButton7")->icon().isNull());
    EXPECT_EQ(ColumnTexts(comparison, Column::DirectoryColumn),
              QStringList({"Var1", "Var2", "Var3"}));

    // Row by row, the cells stand in the line that kvorn-calc --summary prints for the same
    // directory, in its order (the fixture's expected output, checked byte for byte there).
    ASSERT_EQ(summaryLines_.size(), 4u);
    const int cells[] = {Column::VariantColumn, Column::StartColumn, Column::LastColumn,
                         Column::NoteColumn,    Column::PopColumn,   Column::IndColumn,
                         Column::CapColumn};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const QString printed = FromCp1251(summaryLines_[row + 1]);
        const QTreeWidgetItem* item = comparison->List()->topLevelItem(row);
        int at = 0;
        for (int column : cells) {
            const QString cell = item->text(column);
            ASSERT_FALSE(cell.isEmpty()) << column;
            at = printed.indexOf(QStringLiteral(" ") + cell, at);
            ASSERT_GE(at, 0) << cell.toStdString() << " in " << printed.toStdString();
            at += cell.size() + 1;
        }
        EXPECT_EQ(printed.mid(at).trimmed(), QString()) << printed.toStdString();
    }
    EXPECT_EQ(ColumnTexts(comparison, Column::LastColumn), QStringList({"49", "341", "12"}));
    EXPECT_EQ(ColumnTexts(comparison, Column::NoteColumn),
              QStringList({"The End.  CAP=POP", "OutOfRange. Turns>300",
                           "Floating point division by zero"}));
    EXPECT_EQ(ColumnTexts(comparison, Column::LinesColumn), QStringList({"3", "1", "2"}));

    // Calculating them saved nothing, and the main window is as it was.
    EXPECT_EQ(VariantFiles(), before);
    EXPECT_EQ(Form().Edit2().Text(), "velmora_17");
    EXPECT_TRUE(CurrentSession().State.VariantDir.empty());
    EXPECT_TRUE(closer_.Messages.empty());

    // F6 brings back the same window.
    comparison->close();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_F6);
    EXPECT_EQ(window_->Comparison(), comparison);
    EXPECT_TRUE(WaitForComparison(comparison));
    EXPECT_TRUE(comparison->isVisible());
    QTest::keyClick(comparison->List(), Qt::Key_Escape);
    EXPECT_FALSE(comparison->isVisible());
}

// Its values are not known: it is no variant of the defaults, and its line says why.
TEST_F(ComparisonTest, AVariantWhoseSettingsFileCannotBeReadHasALineOfItsOwn) {
    const fs::path ini = planet() / "Var4" / "Kvorn_1.ini";
    CopyTree(std::string(KVORN_TEST_DATA) + "/cli/summary/variants/complete", planet() / "Var4");
    fs::remove(ini);
    fs::create_directory(ini);
    ComparisonWindow* comparison = OpenComparison();
    ASSERT_NE(comparison, nullptr);
    const QTreeWidgetItem* row = Row(comparison, "Var4");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(Column::NoteColumn),
              QStringLiteral("Cannot open file ") + QString::fromStdString(ini.string()));
    for (int column : {Column::VariantColumn, Column::LastColumn, Column::PopColumn}) {
        EXPECT_EQ(row->text(column), QString()) << column;
    }
    EXPECT_TRUE(fs::is_directory(ini));
}

TEST_F(ComparisonTest, SortsByAnyColumnNumbersByTheirValue) {
    ComparisonWindow* comparison = OpenComparison();
    ASSERT_NE(comparison, nullptr);
    struct SortCase {
        int column;
        QStringList ascending;  // the directories
    };
    const SortCase cases[] = {
        // 12 < 49 < 341, which text would order 12, 341, 49.
        {Column::LastColumn, {"Var3", "Var1", "Var2"}},
        {Column::NoteColumn, {"Var3", "Var2", "Var1"}},
        {Column::StartColumn, {"Var1", "Var3", "Var2"}},
        {Column::IndColumn, {"Var3", "Var2", "Var1"}},
        {Column::LinesColumn, {"Var2", "Var3", "Var1"}},
        {Column::DirectoryColumn, {"Var1", "Var2", "Var3"}},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.column);
        ClickHeader(comparison, c.column);
        if (comparison->List()->header()->sortIndicatorOrder() != Qt::AscendingOrder) {
            ClickHeader(comparison, c.column);
        }
        EXPECT_EQ(ColumnTexts(comparison, Column::DirectoryColumn), c.ascending);
        ClickHeader(comparison, c.column);
        QStringList descending = c.ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(ColumnTexts(comparison, Column::DirectoryColumn), descending);
    }
    // A directory Var10 comes after Var3, not after Var1.
    CopyTree(planet() / "Var1", planet() / "Var10");
    ClickHeader(comparison, Column::DirectoryColumn);  // ascending again
    comparison->Refresh();
    ASSERT_TRUE(WaitForComparison(comparison));
    EXPECT_EQ(ColumnTexts(comparison, Column::DirectoryColumn),
              QStringList({"Var1", "Var2", "Var3", "Var10"}));
}

// A variant that could not be read has empty cells: they sort as the smallest value, before
// every number in ascending order and after every number in descending order.
TEST_F(ComparisonTest, AnUnreadableVariantSortsAsTheSmallestValue) {
    CopyTree(planet() / "Var1", planet() / "Var4");
    fs::remove(planet() / "Var4" / "NOTE.txt");
    fs::create_directory(planet() / "Var4" / "NOTE.txt");
    ComparisonWindow* comparison = OpenComparison();
    ASSERT_NE(comparison, nullptr);
    QTreeWidgetItem* unreadable = Row(comparison, "Var4");
    ASSERT_NE(unreadable, nullptr);
    for (int column : {Column::PopColumn, Column::LastColumn, Column::LinesColumn}) {
        SCOPED_TRACE(column);
        ASSERT_EQ(unreadable->text(column), QString());
        ClickHeader(comparison, column);
        if (comparison->List()->header()->sortIndicatorOrder() != Qt::AscendingOrder) {
            ClickHeader(comparison, column);
        }
        std::string order =
            ColumnTexts(comparison, Column::DirectoryColumn).join(' ').toStdString();
        EXPECT_EQ(order.substr(0, 4), "Var4") << "ascending: " << order;
        ClickHeader(comparison, column);
        order = ColumnTexts(comparison, Column::DirectoryColumn).join(' ').toStdString();
        EXPECT_EQ(order.substr(order.size() - 4), "Var4") << "descending: " << order;
    }
}

// A double click, or Enter, opens the variant as OK in the variant dialog does: the window
// shows it, VariantDir is its directory and the home directory becomes a copy of it.
TEST_F(ComparisonTest, DoubleClickAndEnterOpenTheVariantIntoTheMainWindow) {
    ComparisonWindow* comparison = OpenComparison();
    ASSERT_NE(comparison, nullptr);
    const auto before = VariantFiles();
    const std::string var2 = (planet() / "Var2").string() + "/";

    DoubleClick(comparison, Row(comparison, "Var2"));
    EXPECT_EQ(CurrentSession().State.VariantDir, var2);
    EXPECT_EQ(Form().SETurn().Text(), "40");
    EXPECT_FALSE(Form().CheckBox1().Checked());
    EXPECT_EQ(Form().Memo2().Lines(), std::vector<std::string>({"ON 45 COL = 20"}));
    const std::string homeIni = home_.Dir() + SettingsFileName;
    EXPECT_EQ(IniReadString(homeIni, "CONST", "TURN", ""), "40");
    EXPECT_EQ(ReadFileBytes(home_.Dir() + "COL_CAP.txt"),
              ReadFileBytes(planet() / "Var2" / "COL_CAP.txt"));

    // The list is read again after the command; the opened variant is the highlighted one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Row(comparison, "Var2")->font(0).bold(); }));
    EXPECT_FALSE(Row(comparison, "Var1")->font(0).bold());

    comparison->List()->setCurrentItem(Row(comparison, "Var3"));
    QTest::keyClick(comparison->List(), Qt::Key_Return);
    EXPECT_EQ(CurrentSession().State.VariantDir, (planet() / "Var3").string() + "/");
    EXPECT_EQ(Form().EditNameP().Text(), "Beta Prime");
    EXPECT_EQ(Form().SETurn().Text(), "12");
    EXPECT_EQ(VariantFiles(), before) << "opening writes only into the home directory";
    EXPECT_TRUE(closer_.Messages.empty());
}

// Before the window's first calculation (its variant loaded at start), the variant its fields
// lead to is the bold and highlighted one, so that Enter opens the one shown.
TEST_F(ComparisonTest, BeforeAnyCalculationTheFieldsVariantIsTheHighlightedOne) {
    Form().SEVar().SetValue(2);
    window_->RememberInputs();
    ASSERT_TRUE(CurrentSession().State.VariantDir.empty());
    ComparisonWindow* comparison = OpenComparison();
    ASSERT_NE(comparison, nullptr);
    QTreeWidgetItem* var2 = Row(comparison, "Var2");
    ASSERT_NE(var2, nullptr);
    EXPECT_TRUE(var2->font(0).bold());
    EXPECT_FALSE(Row(comparison, "Var1")->font(0).bold());
    EXPECT_EQ(comparison->List()->currentItem(), var2);
    EXPECT_TRUE(closer_.Messages.empty());
}

TEST_F(ComparisonTest, FollowsNewCalculationsWhileOpen) {
    ComparisonWindow* comparison = OpenComparison();
    ASSERT_NE(comparison, nullptr);
    // A new variant saved by a calculation with autosave on.
    Form().EditPop().SetText("1000");
    Form().SEVar().SetValue(4);
    Form().CheckBox2().SetChecked(true);
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return comparison->List()->topLevelItemCount() == 4; }));
    QTreeWidgetItem* var4 = Row(comparison, "Var4");
    ASSERT_NE(var4, nullptr);
    EXPECT_EQ(var4->text(Column::NoteColumn), QStringLiteral("The End.  CAP=POP"));
    EXPECT_TRUE(var4->font(0).bold());
    EXPECT_TRUE(closer_.Messages.empty());
}

// Closed and opened again, the window lists the planet as it is then: a variant stored
// meanwhile, and another planet that the fields now lead to before any calculation.
TEST_F(ComparisonTest, ReadsThePlanetAgainAtEveryOpening) {
    const std::string variants = std::string(KVORN_TEST_DATA) + "/cli/summary/variants/";
    ComparisonWindow* comparison = OpenComparison();
    ASSERT_NE(comparison, nullptr);
    ASSERT_EQ(comparison->List()->topLevelItemCount(), 3);

    comparison->close();
    CopyTree(variants + "complete", planet() / "Var4");
    comparison = OpenComparison();
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(ColumnTexts(comparison, Column::DirectoryColumn),
              (QStringList{"Var1", "Var2", "Var3", "Var4"}));

    comparison->close();
    CopyTree(variants + "turn_limit", home_.Path() / "!velmora_17" / "#13" / "Var7");
    Form().SEPlanet().SetValue(13);
    comparison = OpenComparison();
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(ColumnTexts(comparison, Column::DirectoryColumn), QStringList{"Var7"});
    EXPECT_TRUE(closer_.Messages.empty());
}

// The ticked variants are laid over the chart: each with its own values, one colour each.
TEST_F(ComparisonTest, TickedVariantsAreOverlaidOnTheChart) {
    ComparisonWindow* comparison = OpenComparison();
    ASSERT_NE(comparison, nullptr);
    Row(comparison, "Var1")->setCheckState(Column::DirectoryColumn, Qt::Checked);
    Row(comparison, "Var2")->setCheckState(Column::DirectoryColumn, Qt::Checked);
    GrowthChartWindow* chart = window_->ChartWindow();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    GrowthChart* plot = chart->Chart();
    ASSERT_EQ(plot->Overlays().size(), 2u);

    auto series = [&](const char* variant, const char* name) -> const ChartSeries* {
        for (const ChartSeries& s : plot->Series()) {
            if (s.Variant == QLatin1String(variant) && s.Name == QLatin1String(name)) return &s;
        }
        return nullptr;
    };
    struct Expected {
        const char* variant;
        std::size_t points;
        QPointF lastPop, lastInd, lastCap;
        bool hasSize;
    };
    const Expected expected[] = {
        {"Var1", 50, {49, 2500}, {49, 2500}, {49, 91.65}, true},
        {"Var2", 302, {341, 2000}, {341, 163.44}, {341, 0}, false},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.variant);
        const ChartSeries* pop = series(e.variant, "Pop");
        const ChartSeries* ind = series(e.variant, "IND");
        const ChartSeries* cap = series(e.variant, "CAP");
        ASSERT_TRUE(pop && ind && cap && series(e.variant, "COL"));
        EXPECT_EQ(pop->Points.size(), e.points);
        EXPECT_EQ(pop->Points.back(), e.lastPop);
        EXPECT_EQ(ind->Points.back(), e.lastInd);
        EXPECT_EQ(cap->Points.back(), e.lastCap);
        EXPECT_EQ(series(e.variant, "Size") != nullptr, e.hasSize);
        // One colour for the variant, the column told by the line's style.
        EXPECT_EQ(pop->Color, ind->Color);
        EXPECT_NE(pop->Style, ind->Style);
    }
    EXPECT_NE(series("Var1", "Pop")->Color, series("Var2", "Pop")->Color);

    // The tooltip gives every variant's values at the turn.
    const QString tip = plot->TipAt(QPoint(plot->width() - 20, plot->height() / 2));
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Turn 341\n"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("Var2: Pop 2000.00"))) << tip.toStdString();

    // Unticked, a variant leaves the chart.
    Row(comparison, "Var1")->setCheckState(Column::DirectoryColumn, Qt::Unchecked);
    ASSERT_EQ(plot->Overlays().size(), 1u);
    EXPECT_EQ(plot->Overlays()[0].Name, QStringLiteral("Var2"));
    EXPECT_EQ(series("Var1", "Pop"), nullptr);
    Row(comparison, "Var2")->setCheckState(Column::DirectoryColumn, Qt::Unchecked);
    EXPECT_TRUE(plot->Overlays().empty());
    for (const ChartSeries& s : plot->Series()) EXPECT_TRUE(s.Variant.isEmpty());
}

// The window's own table is drawn beside the ticked variants, once: as that variant when it
// is the table of one of them.
TEST_F(ComparisonTest, TheWindowsOwnTableIsDrawnOnce) {
    ComparisonWindow* comparison = OpenComparison();
    ASSERT_NE(comparison, nullptr);
    const QString own = QString::fromUtf8("Текущий");
    auto variants = [&] {
        QStringList names;
        for (const ChartSeries& s : window_->ChartWindow()->Chart()->Series()) {
            if (!names.contains(s.Variant)) names << s.Variant;
        }
        return names;
    };
    Form().EditPop().SetText("1000");
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    Row(comparison, "Var1")->setCheckState(Column::DirectoryColumn, Qt::Checked);
    ASSERT_NE(window_->ChartWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return variants() == QStringList({own, "Var1"});
    })) << variants().join(',').toStdString();

    DoubleClick(comparison, Row(comparison, "Var1"));
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return variants() == QStringList({"Var1"}); }))
        << variants().join(',').toStdString();
}

}  // namespace
}  // namespace kvorn::test
