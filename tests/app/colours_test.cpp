// The colours the window draws, in the light palette and in a dark one: every text keeps
// 4.5:1 against its background and every line or mark 3:1; the series of one variant stay
// apart for red-green colour-blind eyes.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "chart/growth_chart.h"
#include "colour_vision.h"
#include "palette_colours.h"
#include "simulation/result_table_reader.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

std::string Hex(const QColor& c) { return c.name(QColor::HexArgb).toStdString(); }

// Two rows of the terraforming layout: a chart of all five series.
ResultTable TerraformingTable() {
    return ReadResultTable(
        {"Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |%POP |%IND |",
         "====+=======+=======+=======+=======+=======+=======+=======+=====+=====+",
         "   0 1000.00   10.00 1000.00    0.00  250.00    0.00    0.00 100.0   0.0",
         "   1 1200.00    9.00 1080.00    0.00  270.00    0.00    0.00  90.0   0.0"});
}

// A dark palette as a dark desktop theme gives it to the Fusion style.
QPalette DarkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x2A, 0x2A, 0x2A), text(0xF0, 0xF0, 0xF0);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
    return p;
}

struct PaletteCase {
    const char* name;
    bool dark;
};
void PrintTo(const PaletteCase& c, std::ostream* os) { *os << c.name; }

class PaletteContrast : public WindowTest, public ::testing::WithParamInterface<PaletteCase> {
  protected:
    void SetUp() override {
        style_ = QApplication::style()->name();
        palette_ = QApplication::palette();
        if (GetParam().dark) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(DarkPalette());
        }
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        QApplication::setStyle(QStyleFactory::create(style_));
        QApplication::setPalette(palette_);
    }

    // One pair of colours the window draws, checked against its least contrast.
    void Expect(const char* what, const QColor& front, const QColor& back, double least) {
        const QColor seen = front.alpha() == 255 ? front : Over(front, back);
        const double ratio = ContrastRatio(seen, back);
        EXPECT_GE(ratio, least) << what << ": " << Hex(front) << " on " << Hex(back);
    }

    QString style_;
    QPalette palette_;
};

TEST_P(PaletteContrast, EveryTextAndMarkStandsOutOfItsBackground) {
    const QPalette app = QApplication::palette();
    EXPECT_EQ(IsDarkPalette(app), GetParam().dark);
    for (const char* name : {"Edit2", "SETurn", "EditNameP", "EditSize", "EditCAP", "Memo1",
                             "Memo2", "MemoNote"}) {
        auto* field = Find<QWidget>(name);
        ASSERT_NE(field, nullptr);
        Expect(name, field->palette().color(QPalette::Text), field->palette().color(QPalette::Base),
               4.5);
    }
    // The light palette keeps the window's silver fields.
    if (!GetParam().dark) {
        EXPECT_EQ(Find<QLineEdit>("EditSize")->palette().color(QPalette::Base),
                  QColor(0xC0, 0xC0, 0xC0));
    }

    // The script's marks, as the marking draws them.
    auto* script = Find<QPlainTextEdit>("Memo2");
    script->setPlainText(QStringLiteral("ON 5 GOLD = 3\nON 0 COL = 1\nON 5 COL = NOT"));
    QApplication::processEvents();
    const QColor text = script->palette().color(QPalette::Text);
    const QColor base = script->palette().color(QPalette::Base);
    const char* marks[] = {"fault", "warning", "without effect"};
    for (int line = 0; line < 3; ++line) {
        const auto formats = script->document()->findBlockByNumber(line).layout()->formats();
        ASSERT_FALSE(formats.isEmpty()) << marks[line];
        const QTextCharFormat& format = formats.front().format;
        if (format.hasProperty(QTextFormat::BackgroundBrush)) {
            const QColor back = format.background().color();
            Expect(marks[line], text, back, 4.5);
            Expect(marks[line], format.underlineColor(), back, 3);
        } else {
            Expect(marks[line], format.foreground().color(), base, 4.5);
        }
    }

    // The colours the other windows choose, against what they stand on.
    Expect("splitter", SplitterColour(app), app.color(QPalette::Window), 3);
    Expect("focus ring on a field", FocusRingColour(app), FieldBackground(app), 3);
    Expect("focus ring on the window", FocusRingColour(app), app.color(QPalette::Window), 3);
    Expect("parted rows of side by side", app.color(QPalette::Text), PartedRowBackground(app),
           4.5);
    Expect("failed variant's note", FailedNoteText(app), app.color(QPalette::Base), 4.5);
    for (int end = 0; end < 3; ++end) {
        Expect("a plan's bar on the window", PlanEndColour(app, end), app.color(QPalette::Window), 3);
        Expect("a plan's bar on a base", PlanEndColour(app, end), app.color(QPalette::Base), 3);
    }

    // The chart is a light picture in both palettes: its lines against the white plot.
    GrowthChart chart;
    chart.SetTable(TerraformingTable());
    for (const ChartSeries& series : chart.Series()) {
        if (series.Width > 2) continue;  // the Size band, behind the lines
        Expect(series.Name.toStdString().c_str(), series.Color, Qt::white, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteContrast,
                         ::testing::Values(PaletteCase{"Light", false}, PaletteCase{"Dark", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The series of one variant differ by colour as red-green colour-blind eyes see them too:
// CIEDE2000 of at least 20 between any two, under each simulation (the Size band as it shows
// over the white plot).
TEST(SeriesColours, StayApartUnderProtanopiaAndDeuteranopia) {
    GrowthChart chart;
    chart.SetTable(TerraformingTable());
    const auto& series = chart.Series();
    ASSERT_EQ(series.size(), 5u);
    for (Vision vision : {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia}) {
        for (std::size_t i = 0; i < series.size(); ++i) {
            for (std::size_t j = i + 1; j < series.size(); ++j) {
                const double difference =
                    DeltaE2000(Lab(Seen(Over(series[i].Color, Qt::white), vision)),
                               Lab(Seen(Over(series[j].Color, Qt::white), vision)));
                EXPECT_GE(difference, 20)
                    << series[i].Name.toStdString() << " and " << series[j].Name.toStdString()
                    << " under vision " << static_cast<int>(vision);
            }
        }
    }
    // And by a second cue: each line its own style.
    for (std::size_t i = 0; i + 1 < series.size(); ++i)
        for (std::size_t j = i + 1; j + 1 < series.size(); ++j)
            EXPECT_NE(series[i].Style, series[j].Style);
}

// Laid over each other, variants differ by a marker shape beside their colour: Var1 to Var5
// each have their own (Var1 and Var5 once looked the same olive to deuteranopes).
TEST(SeriesColours, OverlaidVariantsHaveMarkersOfTheirOwn) {
    std::set<int> shapes;
    for (const char* name : {"Var1", "Var2", "Var3", "Var4", "Var5"})
        shapes.insert(GrowthChart::VariantMarker(QString::fromLatin1(name)));
    EXPECT_EQ(shapes.size(), 5u);
}

// The colour difference itself, on pairs of Sharma, Wu and Dalal's table.
TEST(SeriesColours, TheColourDifferenceIsCiede2000) {
    EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    EXPECT_NEAR(DeltaE2000({50, -1.3802, -84.2814}, {50, 0, -82.7485}), 1.0000, 1e-4);
    EXPECT_NEAR(DeltaE2000({60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}), 1.2644,
                1e-4);
}

}  // namespace
}  // namespace kvorn::test
