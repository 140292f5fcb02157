// Where the windows stood, kept for the user between two starts of the program.
#include "window_placement.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <vector>

#include "main_window.h"
#include "modal_closer.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

// SplitterOf looks these object names up with findChild. Their order also fixes the order of the
// lists from SplitterSizes, so two results can be compared element by element.
const char* const SplitterNames[] = {"Splitter1", "Splitter2", "Splitter3"};

// Program starts one after the other, each with a home directory of its own, for one user
// whose configuration directory is a fresh one.
class WindowPlacementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // setPath is static and reaches just the QSettings objects created afterwards, so it must
        // run before Start builds a window.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           QString::fromStdString(userConfig_.Path().string()));
    }

    // A program start: the window shown as the program shows it.
    std::unique_ptr<MainWindow> Start() {
        // A new home for each start leaves userConfig_ as the directory that two starts share. The
        // vector keeps earlier homes on disk, so a test can still look into them after their
        // window has gone.
        homes_.push_back(std::make_unique<TempDir>());
        auto window = std::make_unique<MainWindow>(homes_.back()->Path() / "Kvorn_2");
        window->CreateDialogs();
        window->ShowAtStart();
        // Pane sizes and geometry settle once the window system has shown the window, hence the
        // wait. It is an EXPECT because an ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    static QSplitter* SplitterOf(const MainWindow& window, const char* name) {
        auto* splitter = window.findChild<QSplitter*>(QString::fromLatin1(name));
        EXPECT_NE(splitter, nullptr) << name;
        return splitter;
    }

    static std::vector<QList<int>> SplitterSizes(const MainWindow& window) {
        std::vector<QList<int>> sizes;
        for (const char* name : SplitterNames) sizes.push_back(SplitterOf(window, name)->sizes());
        return sizes;
    }

    // Drags each splitter's bar to somewhere else than the design puts it.
    static void MoveSplitters(MainWindow& window) {
        // The shifts are 37, 48 and 59 pixels, so sizes given back to the wrong splitter would be
        // noticed.
        int offset = 37;
        for (const char* name : SplitterNames) {
            QSplitter* splitter = SplitterOf(window, name);
            QList<int> sizes = splitter->sizes();
            // What the first pane gains the second loses, so the total stays the same and setSizes
            // has no space to share out. From the design's 271, Splitter1 is asked for 308.
            sizes[0] += offset;
            sizes[1] -= offset;
            splitter->setSizes(sizes);
            offset += 11;
        }
    }

    TempDir userConfig_;
    std::vector<std::unique_ptr<TempDir>> homes_;
    ModalCloser closer_;
};

TEST_F(WindowPlacementTest, FirstStartUsesTheDesignLayout) {
    auto window = Start();
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(SplitterOf(*window, "Splitter1")->sizes().front(), 271);
    EXPECT_EQ(SplitterOf(*window, "Splitter2")->sizes().front(), 129);
    EXPECT_EQ(SplitterOf(*window, "Splitter3")->sizes().front(), 143);
}

TEST_F(WindowPlacementTest, RestartRestoresSizePositionAndSplitters) {
    QRect geometry;
    std::vector<QList<int>> sizes;
    {
        // The block destroys the first window before the second start, as one program ends before
        // the next begins.
        auto first = Start();
        first->showNormal();
        first->setGeometry(30, 40, 660, 500);
        // Lets pending resize events be handled before the bars move, because a later resize would
        // share out the panes anew.
        QTest::qWait(20);
        MoveSplitters(*first);
        // Read back rather than taken from the request, since the window system or a minimum size
        // may have altered it.
        geometry = first->geometry();
        sizes = SplitterSizes(*first);
        first->close();
    }
    auto second = Start();
    EXPECT_FALSE(second->isMaximized());
    EXPECT_EQ(second->geometry(), geometry);
    EXPECT_EQ(SplitterSizes(*second), sizes);

    // Kept in the user's configuration, never in the program's own settings file.
    EXPECT_TRUE(std::filesystem::exists(userConfig_.Path() / "Kvorn" / "Kvorn_2.ini"));
    for (const auto& home : homes_) {
        EXPECT_EQ(ReadFileBytes(home->Path() / "Kvorn_1.ini").find("geometry"), std::string::npos);
    }
}

TEST_F(WindowPlacementTest, RestartRestoresTheMaximisedWindowAndItsSplitters) {
    std::vector<QList<int>> sizes;
    {
        auto first = Start();
        // A precondition: from any other state the restart would say nothing about restoring a
        // maximised window.
        ASSERT_TRUE(first->isMaximized());
        MoveSplitters(*first);
        sizes = SplitterSizes(*first);
        first->close();
    }
    auto second = Start();
    EXPECT_TRUE(second->isMaximized());
    EXPECT_EQ(SplitterSizes(*second), sizes);
}

// The chart, the comparison and the planner come back where the user left them at the last
// start.
TEST_F(WindowPlacementTest, RestartRestoresTheChartAndTheComparison) {
    struct Case {
        const char* button;
        const char* window;
        QRect geometry;
    };
    std::vector<Case> cases = {{"SpeedButton6", "GrowthChartWindow", QRect(60, 70, 420, 300)},
                               {"SpeedButton7", "ComparisonWindow", QRect(90, 110, 500, 260)},
                               {"SpeedButton8", "PlannerWindow", QRect(70, 90, 600, 480)}};
    {
        auto first = Start();
        for (Case& c : cases) {
            first->findChild<QToolButton*>(QString::fromLatin1(c.button))->click();
            auto* window = ShownWindow(c.window);
            ASSERT_NE(window, nullptr) << c.window;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            window->setGeometry(c.geometry);
            QTest::qWait(20);
            // The requested rectangle gives way to the one really obtained, which the second start
            // is then compared with.
            c.geometry = window->geometry();
        }
        // The three windows are still open here, so their places must be kept without the user
        // closing them one by one.
        first->close();
    }
    auto second = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        second->findChild<QToolButton*>(QString::fromLatin1(c.button))->click();
        auto* window = ShownWindow(c.window);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_EQ(window->geometry(), c.geometry);
    }
}

}  // namespace
}  // namespace kvorn::test
