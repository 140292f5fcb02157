// A window restored larger than the screen, on a desktop that tells a window's frame only
// once the window is up (X11): it is fitted with room for a title bar and a border, so that
// the title bar the desktop adds never lies above the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <memory>

#include "main_window.h"
#include "stored_geometry.h"
#include "temp_dir.h"
#include "window_placement.h"

namespace kvorn::test {
namespace {

TEST(RestoredFrame, AnOversizedWindowLeavesRoomForItsTitleBar) {
    TempDir home;
    TempDir userConfig;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(userConfig.Path().string()));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    UserLayoutSettings()->setValue(
        QStringLiteral("Form1/geometry"),
        StoredGeometry(QRect(0, 0, 5000, 3000), false,
                       QGuiApplication::primaryScreen()->geometry().width()));
    MainWindow window(QString::fromStdString(home.Dir() + "Kvorn_2"));
    window.CreateDialogs();
    window.ShowAtStart();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(window.isMaximized()) << "the stored place was not taken";
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    ASSERT_GT(title, 0);
    EXPECT_GE(window.geometry().top(), area.top() + title);
    EXPECT_LE(window.geometry().bottom(), area.bottom());
    EXPECT_GE(window.geometry().left(), area.left());
    EXPECT_LE(window.geometry().right(), area.right());
}

}  // namespace
}  // namespace kvorn::test
