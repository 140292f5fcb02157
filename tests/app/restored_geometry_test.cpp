// Where the windows come back when the user's configuration holds a place they cannot have:
// left by a larger screen or edited by hand. The screen here is 1920 x 1080.
#include <gtest/gtest.h>

#include <QDataStream>
#include <QGuiApplication>
#include <QIODevice>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "chart/growth_chart_window.h"
#include "comparison/comparison_window.h"
#include "main_window.h"
#include "modal_closer.h"
#include "stored_geometry.h"
#include "temp_dir.h"
#include "window_fixture.h"
#include "window_placement.h"

namespace kvorn::test {
namespace {

struct GeometryCase {
    const char* name;
    QRect stored;
    // Where the window then stands with its frame; none: as stored, frame and all.
    std::optional<QRect> framed;
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

const QRect Screen(0, 0, 1920, 1080);

const GeometryCase GeometryCases[] = {
    // Kept as it was: also a guard of the stored form above.
    {"FitsTheScreen", QRect(100, 120, 800, 600), std::nullopt},
    // As large as the system would allow: 32767 x 32767 pixels, gigabytes of memory.
    {"TwoBillionPixels", QRect(0, 0, 2000000000, 2000000000), Screen},
    {"LargerThanTheScreen", QRect(40, 30, 5000, 3000), Screen},
    // Left on a second screen to the right: back inside, ending at the last pixel.
    {"MostlyOffTheScreen", QRect(1920, 100, 3840, 900), QRect(0, 98, 1920, 904)},
    {"PastTheBottomRightCorner", QRect(1500, 900, 700, 400), QRect(1216, 676, 704, 404)},
    {"FarOffEveryScreen", QRect(-900000, 700000, 640, 480), QRect(0, 596, 644, 484)},
};

// The window, restored from `stored`, as `c` expects it: inside the screen with its frame.
void ExpectPlaced(const QWidget* window, const GeometryCase& c) {
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(Screen.contains(frame)) << RectText(frame);
    if (c.framed) {
        EXPECT_EQ(RectText(frame), RectText(*c.framed));
    } else {
        EXPECT_EQ(RectText(window->geometry()), RectText(c.stored));
    }
}

// Windows restored from a stored place through the program's own start, for one user whose
// configuration holds that place.
class RestoredGeometry : public ::testing::TestWithParam<GeometryCase> {
  protected:
    void SetUp() override {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(userConfig_.Path().string()));
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1920, 1080));
    }

    void Store(const char* window, const QByteArray& geometry) {
        const std::unique_ptr<QSettings> settings = UserLayoutSettings();
        settings->setValue(QString::fromLatin1(window) + QStringLiteral("/geometry"), geometry);
    }

    std::unique_ptr<MainWindow> Start() {
        auto window = std::make_unique<MainWindow>(QString::fromStdString(home_.Dir() + "Kvorn_2"));
        window->CreateDialogs();
        window->ShowAtStart();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    TempDir userConfig_;
    TempDir home_;
    ModalCloser closer_;
};

TEST_P(RestoredGeometry, MainWindowLiesInsideTheScreen) {
    const GeometryCase& c = GetParam();
    Store("Form1", StoredGeometry(c.stored));
    auto window = Start();
    EXPECT_FALSE(window->isMaximized());
    ExpectPlaced(window.get(), c);
}

// The chart and the comparison: smaller windows of their own, restored when first opened.
TEST_P(RestoredGeometry, ChartAndComparisonLieInsideTheScreen) {
    const GeometryCase& c = GetParam();
    Store("GrowthChartWindow", StoredGeometry(c.stored));
    Store("ComparisonWindow", StoredGeometry(c.stored));
    auto window = Start();
    for (const auto& [button, name] : {std::pair{"SpeedButton6", "GrowthChartWindow"},
                                       std::pair{"SpeedButton7", "ComparisonWindow"}}) {
        SCOPED_TRACE(name);
        window->findChild<QToolButton*>(QString::fromLatin1(button))->click();
        QWidget* opened = button == std::string("SpeedButton6")
                              ? static_cast<QWidget*>(window->ChartWindow())
                              : static_cast<QWidget*>(window->Comparison());
        ASSERT_NE(opened, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
        ExpectPlaced(opened, c);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, RestoredGeometry, ::testing::ValuesIn(GeometryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A maximised window fills the screen either way; its normal size, the one it gets back when
// the player restores it, fits too.
TEST(RestoredMaximisedGeometry, NormalSizeFitsTheScreen) {
    TempDir userConfig;
    TempDir home;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(userConfig.Path().string()));
    UserLayoutSettings()->setValue(QStringLiteral("Form1/geometry"),
                                   StoredGeometry(QRect(0, 0, 2000000000, 2000000000), true));
    ModalCloser closer;
    MainWindow window(QString::fromStdString(home.Dir() + "Kvorn_2"));
    window.CreateDialogs();
    window.ShowAtStart();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_TRUE(Screen.contains(window.normalGeometry())) << RectText(window.normalGeometry());
    window.showNormal();
    EXPECT_TRUE(Screen.contains(window.frameGeometry())) << RectText(window.frameGeometry());
}

}  // namespace
}  // namespace kvorn::test
