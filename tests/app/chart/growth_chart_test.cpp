// The growth chart through the real window: SpeedButton6 and F5, the series and markers
// against the table in Memo1, following calculations and loaded tables.
#include "chart/growth_chart.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "chart/growth_chart_window.h"
#include "simulation/result_table_reader.h"
#include "temp_dir.h"
#include "text/str.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

// A row of Memo1 split by blanks as a player reads it: the turn and the numbers after it.
std::vector<double> RowNumbers(const QString& row) {
    std::vector<double> numbers;
    for (const QString& word : row.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = word.toDouble(&ok);
        if (!ok) break;
        numbers.push_back(value);
    }
    return numbers;
}

// The rows of the table as the widget shows them: the lines under the heading rule whose
// first word is a turn, up to the closing rule.
std::vector<std::vector<double>> ShownRows(QPlainTextEdit* memo) {
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    std::vector<std::vector<double>> rows;
    bool inTable = false;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("====+"))) {
            inTable = true;
        } else if (line.startsWith(QLatin1Char('='))) {
            inTable = false;
        } else if (inTable && !line.trimmed().isEmpty()) {
            rows.push_back(RowNumbers(line));
        }
    }
    return rows;
}

class GrowthChartTest : public WindowTest {
  protected:
    void SetStart(const char* size, const char* res, const char* pop, bool terraforming) {
        Form().EditSize().SetText(size);
        Form().EditRes().SetText(res);
        Form().EditPop().SetText(pop);
        Form().EditCOL().SetText("0");
        Form().EditIND().SetText("0");
        Form().EditCAP().SetText("0");
        Form().CheckBox1().SetChecked(terraforming);
        Form().SETurn().SetValue(0);
        Form().Memo2().Clear();
    }

    void Calculate() { QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton); }

    GrowthChartWindow* OpenChart() {
        QTest::mouseClick(Find<QToolButton>("SpeedButton6"), Qt::LeftButton);
        GrowthChartWindow* chart = window_->ChartWindow();
        EXPECT_NE(chart, nullptr);
        if (chart) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(chart));
        }
        return chart;
    }

    const ChartSeries* SeriesNamed(GrowthChartWindow* chart, const char* name) {
        for (const ChartSeries& series : chart->Chart()->Series()) {
            if (series.Name == QLatin1String(name)) return &series;
        }
        return nullptr;
    }

    // Every series holds the column of every row of Memo1 as shown (to its two decimals).
    void ExpectSeriesHoldTheTable(GrowthChartWindow* chart, bool withSize) {
        const auto rows = ShownRows(Find<QPlainTextEdit>("Memo1"));
        ASSERT_FALSE(rows.empty());
        // Turn, [Size, Res,] Pop, Col, L, IND, CAP, %POP, %IND
        const std::size_t shift = withSize ? 2 : 0;
        const std::vector<std::pair<const char*, std::size_t>> columns = {
            {"Pop", 1 + shift}, {"COL", 2 + shift}, {"IND", 4 + shift}, {"CAP", 5 + shift}};
        QStringList names;
        for (const ChartSeries& series : chart->Chart()->Series()) names << series.Name;
        // Size only where the table has the terraforming columns.
        EXPECT_EQ(names, withSize ? QStringList({"Pop", "COL", "IND", "CAP", "Size"})
                                  : QStringList({"Pop", "COL", "IND", "CAP"}));
        auto check = [&](const char* name, std::size_t column) {
            SCOPED_TRACE(name);
            const ChartSeries* series = SeriesNamed(chart, name);
            ASSERT_NE(series, nullptr);
            ASSERT_EQ(series->Points.size(), rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                ASSERT_GE(rows[i].size(), 8u) << i;
                EXPECT_EQ(series->Points[i].x(), rows[i][0]) << i;
                EXPECT_DOUBLE_EQ(series->Points[i].y(), rows[i][column]) << i;
            }
        };
        for (const auto& [name, column] : columns) check(name, column);
        if (withSize) check("Size", 1);
    }

    QString Notice(GrowthChartWindow* chart) { return chart->Chart()->Notice(); }
};

TEST_F(GrowthChartTest, OpensFromTheToolButtonWithTheSeriesOfTheTable) {
    SetStart("1000", "10", "1000", false);
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->windowTitle(), QString::fromUtf8("График роста"));
    EXPECT_TRUE(Notice(chart).isEmpty());
    ExpectSeriesHoldTheTable(chart, false);
    // Rows 0 to 11, the last with the end of the run.
    const ChartSeries* ind = SeriesNamed(chart, "IND");
    ASSERT_EQ(ind->Points.size(), 12u);
    EXPECT_EQ(ind->Points[11], QPointF(11, 1000));
    EXPECT_EQ(SeriesNamed(chart, "CAP")->Points[11], QPointF(11, 174.39));
    ASSERT_EQ(chart->Chart()->Markers().size(), 1u);
    EXPECT_EQ(chart->Chart()->Markers()[0].Turn, 11);
    EXPECT_EQ(chart->Chart()->Markers()[0].Note, QStringLiteral("The End.  CAP=POP"));
    EXPECT_TRUE(closer_.Messages.empty());
}

TEST_F(GrowthChartTest, TerraformingTablesHaveSizeAndTheCeilingMarked) {
    SetStart("1000", "10", "1000", true);
    Calculate();
    QTest::keyClick(window_.get(), Qt::Key_F5);
    GrowthChartWindow* chart = window_->ChartWindow();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    ExpectSeriesHoldTheTable(chart, true);
    const std::vector<ChartMarker>& markers = chart->Chart()->Markers();
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(markers[0].Turn, 38);
    EXPECT_EQ(markers[0].Note, QStringLiteral("Size>2500.00"));
    EXPECT_EQ(markers[1].Turn, 52);
    EXPECT_EQ(markers[1].Note, QStringLiteral("The End.  CAP=POP"));
}

// Open, the chart follows every new table in Memo1: a calculation, a stored table loaded,
// the guide; a table it cannot read leaves it empty with a notice.
TEST_F(GrowthChartTest, FollowsTheTableWhileOpen) {
    SetStart("1000", "10", "1000", false);
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(SeriesNamed(chart, "Pop")->Points.size(), 12u);

    // An empty planet runs to the turn limit.
    SetStart("1000", "10", "0", false);
    Calculate();
    ASSERT_TRUE(QTest::qWaitFor([&] { return SeriesNamed(chart, "Pop")->Points.size() == 302; }));
    ExpectSeriesHoldTheTable(chart, false);
    ASSERT_EQ(chart->Chart()->Markers().size(), 1u);
    EXPECT_EQ(chart->Chart()->Markers()[0].Note, QStringLiteral("OutOfRange. Turns>300"));

    QTest::mouseClick(Find<QToolButton>("SpeedButton5"), Qt::LeftButton);  // the guide
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Notice(chart).isEmpty(); }));
    for (const ChartSeries& series : chart->Chart()->Series()) EXPECT_TRUE(series.Points.empty());
    EXPECT_TRUE(chart->Chart()->Markers().empty());

    // A variant's stored "Result.txt", footer lines and all, as loading a variant shows it.
    Form().Memo1().SetLines(SplitLines(
        ReadFileBytes(std::string(KVORN_TEST_DATA) + "/simulation/stored_result/Result.txt")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Notice(chart).isEmpty(); }));
    ExpectSeriesHoldTheTable(chart, true);
    EXPECT_EQ(SeriesNamed(chart, "Size")->Points.front(), QPointF(40, 9000));
    EXPECT_EQ(chart->Chart()->Caption(),
              QStringLiteral("Game= velmora_17  Planet=12  Name=Beta    Variant=2  Turn= 40"));
    EXPECT_TRUE(closer_.Messages.empty());
}

// The chart only reads: it opens while a calculation runs and shows the table growing.
TEST_F(GrowthChartTest, OpensDuringACalculation) {
    SetStart("1000", "10", "0", false);
    std::size_t pointsDuringRun = 0;
    bool ran = false;
    QTimer::singleShot(0, window_.get(), [&] {
        ran = CurrentSession().State.RunInProgress;
        EXPECT_TRUE(Find<QToolButton>("SpeedButton6")->isEnabled());
        QTest::keyClick(window_.get(), Qt::Key_F5);
        ASSERT_NE(window_->ChartWindow(), nullptr);
        pointsDuringRun = SeriesNamed(window_->ChartWindow(), "Pop")->Points.size();
    });
    Calculate();
    ASSERT_TRUE(ran);
    EXPECT_GT(pointsDuringRun, 0u);
    EXPECT_LT(pointsDuringRun, 302u);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return SeriesNamed(window_->ChartWindow(), "Pop")->Points.size() == 302; }));
    EXPECT_TRUE(closer_.Messages.empty());
}

// Resources used up by terraforming, then no industry can be built at all: the run ends with
// an arithmetic fault and leaves its rows without a closing rule. They are drawn all the same.
TEST_F(GrowthChartTest, ATableCutShortByAFaultIsDrawnAsFarAsItGoes) {
    SetStart("1000", "1", "1000", true);
    Form().EditIND().SetText("5000");
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    Calculate();
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(closer_.Messages[0], QStringLiteral("Floating point division by zero"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return SeriesNamed(chart, "Pop") != nullptr &&
               SeriesNamed(chart, "Pop")->Points.size() == 2;
    }));
    ExpectSeriesHoldTheTable(chart, true);
    ASSERT_EQ(chart->Chart()->Markers().size(), 1u);
    EXPECT_EQ(chart->Chart()->Markers()[0].Turn, 1);
    EXPECT_EQ(chart->Chart()->Markers()[0].Note, QStringLiteral("Res<0"));
}

TEST_F(GrowthChartTest, ClosingTheMainWindowClosesTheChart) {
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    window_->close();
    EXPECT_FALSE(chart->isVisible());
}

TEST_F(GrowthChartTest, ANewWindowsTableIsNoneToDraw) {
    // The memo of a first start holds only an old heading, no table of a calculation.
    Form().Memo1().SetLines({"============================================================+",
                             "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |",
                             "====+=======+=======+=======+=======+=======+=======+=======+"});
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(Notice(chart), QString::fromUtf8("Нет таблицы расчета для графика"));
    // Drawn without a fault, at any size the window is given.
    for (const QSize size : {QSize(760, 460), QSize(320, 220), QSize(1200, 300)}) {
        chart->resize(size);
        EXPECT_FALSE(chart->grab().isNull());
    }
}

TEST_F(GrowthChartTest, TooltipTellsTheValuesAndTheNoteOfTheNearestTurn) {
    SetStart("1000", "10", "1000", false);
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    GrowthChart* plot = chart->Chart();
    const QSize size = plot->size();
    // Far right in the plot: the last turn.
    const QString last = plot->TipAt(QPoint(size.width() - 20, size.height() / 2));
    EXPECT_TRUE(last.startsWith(QStringLiteral("Turn 11\n"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("IND 1000.00")));
    EXPECT_TRUE(last.contains(QStringLiteral("COL 110.00"))) << last.toStdString();
    EXPECT_TRUE(last.endsWith(QStringLiteral("The End.  CAP=POP")));
    // Outside the plot: nothing.
    EXPECT_TRUE(plot->TipAt(QPoint(1, 1)).isEmpty());
}

// The switches of the script show on the turn axis at the rows that carry their markers.
TEST_F(GrowthChartTest, TurnsWithCapOrTerraformingSwitchedOffAreMarked) {
    SetStart("1000", "10", "1000", true);
    Form().Memo2().SetLines({"ON 3 CAP = NOT", "ON 4 TF = NOT", "ON 5 TF = NOT", "ON 5 CAP = NOT"});
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    const std::vector<ChartTurnMark>& marks = chart->Chart()->TurnMarks();
    ASSERT_EQ(marks.size(), 3u);
    struct Mark {
        double turn;
        bool capOff, tfOff;
    };
    const Mark expected[] = {{3, true, false}, {4, false, true}, {5, true, true}};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(marks[i].Turn, expected[i].turn);
        EXPECT_EQ(marks[i].CapOff, expected[i].capOff);
        EXPECT_EQ(marks[i].TfOff, expected[i].tfOff);
    }
    EXPECT_FALSE(chart->grab().isNull());
}

// Saved as drawn: a PNG of the chart's size and an SVG with the legend's texts; a file that
// cannot be written is reported and nothing is left behind. Ctrl+S asks for the name.
TEST_F(GrowthChartTest, SavesAsPngAndSvg) {
    SetStart("1000", "10", "1000", true);
    // Switched-off turns are hatched.
    Form().Memo2().SetLines({"ON 3 CAP = NOT", "ON 4 TF = NOT"});
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    TempDir out;
    const QString png = QString::fromStdString(out.Dir() + "chart.png");
    const QString svg = QString::fromStdString(out.Dir() + "chart.SVG");
    ASSERT_TRUE(chart->SaveImage(png));
    const QImage image(png);
    EXPECT_EQ(image.size(), chart->Chart()->size() * chart->Chart()->devicePixelRatioF());
#ifdef KVORN_CHART_AS_SVG
    ASSERT_TRUE(chart->SaveImage(svg));
    const std::string vector = ReadFileBytes(svg.toStdString());
    EXPECT_NE(vector.find("<svg"), std::string::npos);
    EXPECT_NE(vector.find(">COL<"), std::string::npos);
    // Hatching as plain patterns, which common viewers draw; no masks.
    EXPECT_NE(vector.find("<pattern "), std::string::npos);
    EXPECT_EQ(vector.find("<mask"), std::string::npos);
    EXPECT_EQ(vector.find("mask=\"url("), std::string::npos);
#else
    EXPECT_FALSE(chart->SaveImage(svg));  // PNG only without Qt's SVG module
    EXPECT_FALSE(std::filesystem::exists(svg.toStdString()));
#endif
    EXPECT_FALSE(chart->SaveImage(QString::fromStdString(out.Dir() + "missing/chart.png")));
    EXPECT_FALSE(std::filesystem::exists(out.Path() / "missing"));

    QTest::keyClick(chart, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(closer_.Dialogs.size(), 1u);
    EXPECT_EQ(closer_.Dialogs[0], QStringLiteral("QFileDialog"));
}

// "Сохранить график..." from the context menu asks for the name once the menu has closed,
// not from inside the menu's own event loop.
TEST_F(GrowthChartTest, TheMenusSaveAsksForTheNameAfterTheMenuHasClosed) {
    SetStart("1000", "10", "1000", false);
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    QPointer<QMenu> menu;
    bool menuGone = false;
    closer_.DialogActions.push_back([&](QDialog* dialog) {
        menuGone = menu.isNull() && QApplication::activePopupWidget() == nullptr;
        dialog->reject();
    });
    // The menu runs its own loop: its first item is taken from there, with Return.
    QTimer::singleShot(50, chart, [&menu] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        menu->setActiveAction(menu->actions().front());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint at(40, 40);
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, chart->mapToGlobal(at));
    QApplication::sendEvent(chart, &click);
    QTRY_COMPARE(closer_.Dialogs.size(), std::size_t{1});
    EXPECT_EQ(closer_.Dialogs[0], QStringLiteral("QFileDialog"));
    EXPECT_TRUE(menuGone) << "the dialog ran inside the menu's loop";
}

TEST_F(GrowthChartTest, ANameOfAnotherKindGetsNoPicture) {
    SetStart("1000", "10", "1000", false);
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    TempDir out;
    for (const char* name : {"chart.jpg", "chart.JPEG", "chart.bmp", "chart"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(chart->SaveImage(QString::fromStdString(out.Dir() + name)));
        EXPECT_FALSE(std::filesystem::exists(out.Path() / name));
    }
    // The dialog proposes the report's name and the variant's beside the report, as a PNG.
    EXPECT_EQ(chart->DefaultName().toStdString(), home_.Dir() + "None(EmptyGame)_Var1.png");
    Form().CheckBox2().SetChecked(true);
    Calculate();
    EXPECT_EQ(chart->DefaultName().toStdString(),
              (CurrentSession().State.VariantDir / "None(EmptyGame)_Var1.png").string());
}

// A variant keeps its colour whatever else is ticked and in whichever order.
TEST_F(GrowthChartTest, AVariantsColourIsTheSameInEveryOrderOfTicking) {
    SetStart("1000", "10", "1000", true);
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    const ResultTable table = ReadResultTable(Form().Memo1().Lines());
    auto colours = [&](std::vector<const char*> order) {
        std::vector<ChartOverlay> overlays;
        for (const char* name : order) {
            ResultTable shifted = table;
            // Tables of their own, so that none is taken for the window's.
            for (ResultRow& row : shifted.Rows) row.Pop.Text += name;
            overlays.push_back({QString::fromLatin1(name), shifted});
        }
        chart->Chart()->SetOverlays(std::move(overlays));
        std::map<QString, QColor> byVariant;
        for (const ChartSeries& series : chart->Chart()->Series()) {
            if (series.Name == QLatin1String("Pop")) byVariant[series.Variant] = series.Color;
        }
        return byVariant;
    };
    const auto all = colours({"Var1", "Var2", "Var3"});
    ASSERT_EQ(all.size(), 4u);  // the window's own table too
    EXPECT_EQ(colours({"Var3", "Var1", "Var2"}), all);
    const auto two = colours({"Var3", "Var1"});
    EXPECT_EQ(two.at("Var3"), all.at("Var3"));
    EXPECT_EQ(two.at("Var1"), all.at("Var1"));
    EXPECT_NE(all.at("Var1"), all.at("Var2"));
    // Every series drawn has its entry in the legend, the Size band too.
    colours({"Var1", "Var2", "Var3"});
    const QStringList legend = chart->Chart()->LegendTexts();
    for (const char* entry : {"Pop", "COL", "IND", "CAP", "Size", "Var1", "Var2", "Var3"}) {
        EXPECT_TRUE(legend.contains(QString::fromLatin1(entry))) << entry;
    }
    EXPECT_EQ(colours({"Var2"}).at("Var2"), all.at("Var2"));
}

// Laid over each other, terraforming variants each draw their Size as a wide band: the band
// is translucent, so that the other variants' bands and lines under it still show; the lines
// stay opaque.
TEST_F(GrowthChartTest, OverlaidSizeBandsAreTranslucent) {
    SetStart("1000", "10", "1000", true);
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    const ResultTable table = ReadResultTable(Form().Memo1().Lines());
    std::vector<ChartOverlay> overlays;
    for (const char* name : {"Var1", "Var2"}) {
        ResultTable own = table;
        for (ResultRow& row : own.Rows) row.Pop.Text += name;
        overlays.push_back({QString::fromLatin1(name), own});
    }
    chart->Chart()->SetOverlays(std::move(overlays));
    int bands = 0;
    for (const ChartSeries& series : chart->Chart()->Series()) {
        SCOPED_TRACE(series.Name.toStdString() + " of " + series.Variant.toStdString());
        if (series.Name == QLatin1String("Size")) {
            ++bands;
            EXPECT_LE(series.Color.alpha(), 0x80);
        } else {
            EXPECT_EQ(series.Color.alpha(), 0xFF);
        }
    }
    EXPECT_EQ(bands, 3);  // the window's own table's and the two variants'
}

// Laid over each other, variants that end a few turns apart fill every place beside the end
// marker with their lines (each capital rises steeply to its end): the end label then hides
// as few lines as it can, and never the populations, which all end level at the top.
TEST_F(GrowthChartTest, OverlaidVariantsLeaveTheirPopulationsClearOfTheEndLabel) {
    const std::vector<std::vector<std::string>> scripts = {
        {"ON 3 COL = 50", "ON 8 CAP = 50"},
        {"ON 3 COL = 50", "ON 8 COL = 100", "ON 12 CAP = NOT"},
        {"ON 3 COL = 50", "ON 8 COL = 100", "ON 8 CAP = 50", "ON 12 CAP = NOT", "ON 18 TF = NOT"},
    };
    std::vector<ChartOverlay> overlays;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        SetStart("1000", "10", "100", true);
        Form().EditCOL().SetText("20");
        Form().EditIND().SetText("10");
        Form().EditCAP().SetText("5");
        Form().Memo2().SetLines(scripts[i]);
        Calculate();
        overlays.push_back(
            {QStringLiteral("Var%1").arg(i + 1), ReadResultTable(Form().Memo1().Lines())});
    }
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    chart->resize(760, 460);
    chart->Chart()->SetOverlays(std::move(overlays));
    QApplication::processEvents();
    const std::vector<ChartMarker>& markers = chart->Chart()->Markers();
    const std::vector<QRectF> labels = chart->Chart()->MarkerLabelRects();
    ASSERT_EQ(labels.size(), markers.size());
    ASSERT_FALSE(labels.empty());
    const QRectF& end = labels.back();
    ASSERT_TRUE(markers.back().Note.startsWith(QStringLiteral("The End.")));
    const std::vector<const ChartSeries*> under = chart->Chart()->SeriesUnder(end);
    for (const ChartSeries* series : under) {
        EXPECT_NE(series->Name.toStdString(), "Pop") << series->Variant.toStdString();
    }
    EXPECT_LE(under.size(), 3u);
}

// The label of the end stands where it covers no line: every line of a finished planet
// ends at the last turn, at the top of the plot.
TEST_F(GrowthChartTest, NoteLabelsCoverNoLine) {
    SetStart("1000", "10", "1000", false);
    Form().Memo2().SetLines({"ON 3 COL = 8", "ON 6 CAP = NOT"});
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    chart->resize(760, 460);
    QApplication::processEvents();
    const std::vector<QRectF> labels = chart->Chart()->MarkerLabelRects();
    ASSERT_EQ(labels.size(), chart->Chart()->Markers().size());
    ASSERT_FALSE(labels.empty());
    for (const QRectF& label : labels) EXPECT_FALSE(chart->Chart()->CoversLine(label));
    // The delivery is marked at its turn, the switch in the legend.
    ASSERT_EQ(chart->Chart()->DeliveryMarks().size(), 1u);
    EXPECT_EQ(chart->Chart()->DeliveryMarks()[0].Turn, 3);
    EXPECT_EQ(chart->Chart()->DeliveryMarks()[0].Col, 8);
    const QStringList legend = chart->Chart()->LegendTexts();
    EXPECT_TRUE(legend.contains(QStringLiteral("CAP=not")));
    EXPECT_TRUE(legend.contains(QStringLiteral("COL delivery")));

    // A column hidden is neither drawn nor in the legend.
    chart->Chart()->SetColumnVisible(QStringLiteral("COL"), false);
    for (const ChartSeries& series : chart->Chart()->Series()) EXPECT_NE(series.Name, "COL");
    EXPECT_FALSE(chart->Chart()->LegendTexts().contains(QStringLiteral("COL")));
}

TEST_F(GrowthChartTest, EscapeClosesItAndTheButtonBringsItBack) {
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    QTest::keyClick(chart, Qt::Key_Escape);
    EXPECT_FALSE(chart->isVisible());
    EXPECT_EQ(OpenChart(), chart);
    EXPECT_TRUE(chart->isVisible());
}

// The chart marks each turn's deliveries with the totals the calculation gave them, in the
// model's arithmetic: 1 + (2^-53 + 2^-105) is 1 there, the next double above 1 in doubles.
// Totals beyond the range of reals end the calculation with a fault, and mark nothing.
TEST_F(GrowthChartTest, DeliveryMarksHoldTheCalculationsTotals) {
    SetStart("1000", "10", "1000", false);
    Form().Memo2().SetLines({"ON 3 COL = 1", "ON 3 COL = 0.00000000000000011102230246251568",
                             "ON 4 CAP = 2"});
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    const std::vector<ChartDelivery>& marks = chart->Chart()->DeliveryMarks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].Turn, 3);
    EXPECT_EQ(marks[0].Col, 1.0);
    EXPECT_EQ(marks[0].Cap, 0);
    EXPECT_EQ(marks[1].Turn, 4);
    EXPECT_EQ(marks[1].Cap, 2);
    // The hover box of a turn lists its deliveries under the turn.
    GrowthChart* plot = chart->Chart();
    QStringList tips;
    for (int x = 0; x < plot->width(); ++x) {
        const QString tip = plot->TipAt(QPoint(x, plot->height() / 2));
        if (!tip.isEmpty() && !tips.contains(tip)) tips << tip;
    }
    auto tipOf = [&tips](const QString& turn) {
        for (const QString& tip : tips) {
            if (tip.startsWith(turn + QLatin1Char('\n'))) return tip.split(QLatin1Char('\n'));
        }
        return QStringList();
    };
    ASSERT_GE(tipOf(QStringLiteral("Turn 3")).size(), 2);
    EXPECT_EQ(tipOf(QStringLiteral("Turn 3"))[1], QStringLiteral("Delivered: COL +1.00"));
    ASSERT_GE(tipOf(QStringLiteral("Turn 4")).size(), 2);
    EXPECT_EQ(tipOf(QStringLiteral("Turn 4"))[1], QStringLiteral("Delivered: CAP +2.00"));
    ASSERT_GE(tipOf(QStringLiteral("Turn 5")).size(), 2);
    EXPECT_TRUE(tipOf(QStringLiteral("Turn 5"))[1].startsWith(QStringLiteral("Pop ")));

    chart->close();
    Form().Memo2().SetLines({"ON 2 COL = 1", "ON 3 COL = 1e308", "ON 3 COL = 1e308"});
    Calculate();
    ASSERT_EQ(closer_.Messages.size(), 1u);
    EXPECT_EQ(closer_.Messages[0], QStringLiteral("Floating point overflow"));
    chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->Chart()->DeliveryMarks().empty());
}

}  // namespace
}  // namespace kvorn::test

namespace kvorn::test {
namespace {

// A player who cannot see the chart reads its values as a table (the result table's), its
// summary as the description, and walks the turns with the arrow keys.
TEST_F(GrowthChartTest, ItsValuesReachAScreenReaderAsATableAndByTheArrowKeys) {
    SetStart("1000", "10", "1000", false);
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart->Chart());
    EXPECT_EQ(iface->role(), QAccessible::Chart);
    EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8("График роста"));
    EXPECT_TRUE(iface->text(QAccessible::Description)
                    .startsWith(QStringLiteral("last turn 11 The End.  CAP=POP, Pop ")));
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_NE(table, nullptr);
    const auto rows = ShownRows(Find<QPlainTextEdit>("Memo1"));
    ASSERT_EQ(table->rowCount(), static_cast<int>(rows.size()));
    ASSERT_EQ(table->columnDescription(0), QStringLiteral("Turn"));
    ASSERT_EQ(table->columnDescription(5), QStringLiteral("CAP"));
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < 6; ++c) {
            QAccessibleInterface* cell = table->cellAt(r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_DOUBLE_EQ(cell->text(QAccessible::Name).toDouble(),
                             rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
                << r << "," << c;
        }
    }
    GrowthChart* drawn = chart->Chart();
    drawn->setFocus();
    QTest::keyClick(drawn, Qt::Key_Right);
    EXPECT_EQ(drawn->HoverTurn(), 0);
    QTest::keyClick(drawn, Qt::Key_Right);
    EXPECT_EQ(drawn->HoverTurn(), 1);
    QTest::keyClick(drawn, Qt::Key_End);
    EXPECT_EQ(drawn->HoverTurn(), 11);
    QTest::keyClick(drawn, Qt::Key_Left);
    EXPECT_EQ(drawn->HoverTurn(), 10);
    EXPECT_TRUE(drawn->accessibleDescription().startsWith(QStringLiteral("Turn 10\n")));
}

}  // namespace
}  // namespace kvorn::test

namespace kvorn::test {
namespace {

// A line covers as much as its pen draws: the label placement and the chart's own test of
// what a box covers count the pen's width, not a hairline.
TEST_F(GrowthChartTest, ALineCoversTheWidthOfItsPen) {
    SetStart("1000", "10", "1000", false);
    Calculate();
    GrowthChartWindow* chart = OpenChart();
    ASSERT_NE(chart, nullptr);
    chart->resize(760, 460);
    QApplication::processEvents();
    GrowthChart* drawn = chart->Chart();
    const ChartSeries* pop = SeriesNamed(chart, "Pop");
    ASSERT_NE(pop, nullptr);
    // Pop stays at 1000 all the way: a flat line across the middle of the plot.
    const double x = drawn->width() / 2.0;
    int covered = 0;
    for (double y = 0; y < drawn->height(); y += 0.25) {
        const auto under = drawn->SeriesUnder(QRectF(x, y, 0.01, 0.01));
        covered += std::find(under.begin(), under.end(), pop) != under.end();
    }
    EXPECT_GE(covered * 0.25, pop->Width - 0.5);
    EXPECT_LE(covered * 0.25, pop->Width + 1);
}

}  // namespace
}  // namespace kvorn::test
