// The chart and the comparison open beside the main window of design size on a screen of a
// player's size (1920 x 1080), never over it nor over each other, and as windows of their own,
// which no window manager keeps above the main window.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <ostream>
#include <string>
#include <vector>

#include "chart/growth_chart_window.h"
#include "comparison/comparison_window.h"
#include "window_beside.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

// The desk's windows in the order their buttons open them.
struct DeskCase {
    const char* name;
    std::vector<const char*> buttons;
};

void PrintTo(const DeskCase& c, std::ostream* os) { *os << c.name; }

const DeskCase DeskCases[] = {
    {"ChartThenComparison", {"SpeedButton6", "SpeedButton7"}},
    {"ComparisonThenChart", {"SpeedButton7", "SpeedButton6"}},
};

class DeskPlacement : public WindowTest, public ::testing::WithParamInterface<DeskCase> {
  protected:
    QWidget* Opened(const std::string& button) const {
        if (button == "SpeedButton6") return window_->ChartWindow();
        return window_->Comparison();
    }
};

TEST_P(DeskPlacement, OpensBesideTheMainWindowAndNeverOverIt) {
    const QRect screen(0, 0, 1920, 1080);
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), screen);
    window_->move(40, 60);
    ASSERT_EQ(window_->size(), QSize(623, 475));
    const QRect main = window_->frameGeometry();

    for (const char* button : GetParam().buttons) {
        SCOPED_TRACE(button);
        QTest::mouseClick(Find<QToolButton>(button), Qt::LeftButton);
        QWidget* opened = Opened(button);
        ASSERT_NE(opened, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
        const QRect frame = opened->frameGeometry();
        EXPECT_FALSE(frame.intersects(main)) << RectText(frame) << " over " << RectText(main);
        EXPECT_TRUE(screen.contains(frame)) << RectText(frame);
        // No owner window that would keep it above the main window, and no flag for it.
        EXPECT_EQ(opened->parentWidget(), nullptr);
        ASSERT_NE(opened->windowHandle(), nullptr);
        EXPECT_EQ(opened->windowHandle()->transientParent(), nullptr);
        EXPECT_FALSE(opened->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    // The second keeps clear of the first as well.
    const QRect chart = window_->ChartWindow()->frameGeometry();
    const QRect comparison = window_->Comparison()->frameGeometry();
    EXPECT_FALSE(chart.intersects(comparison))
        << RectText(chart) << " and " << RectText(comparison);
    EXPECT_TRUE(closer_.Messages.empty());
}

// A place at the screen's edge ends at its last pixel: a window that just fits beside the main
// window takes that place, and one that does not is pushed back to end exactly there.
TEST(PlaceBeside, APlaceAtTheScreensEdgeEndsAtItsLastPixel) {
    const QRect screen(0, 0, 1920, 1080);
    const auto at = [&](QSize size, const QRect& owner) {
        const QPoint p = PlaceBeside(size, owner, {}, screen);
        return std::to_string(p.x()) + "," + std::to_string(p.y());
    };
    // Right of an owner ending at x 995: 4 pixels apart, 920 wide, to x 1919.
    EXPECT_EQ(at(QSize(920, 600), QRect(0, 0, 996, 600)), "1000,0");
    // Below an owner ending at y 475, to y 1079.
    EXPECT_EQ(at(QSize(1920, 600), QRect(0, 0, 1920, 476)), "0,480");
    // Nowhere clear of an owner that fills the screen's width: the bottom right corner, which
    // covers the least of it.
    EXPECT_EQ(at(QSize(930, 600), QRect(0, 0, 1000, 600)), "990,480");
}

INSTANTIATE_TEST_SUITE_P(Orders, DeskPlacement, ::testing::ValuesIn(DeskCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn::test
