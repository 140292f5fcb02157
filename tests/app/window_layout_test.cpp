#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <vector>

#include "chart/growth_chart.h"
#include "dialogs/screen_centre.h"
#include "elided_group_box.h"
#include "table_heading.h"
#include "window_fixture.h"

namespace kvorn::test {
namespace {

// The part of `widget` that can be seen, in window coordinates: its rectangle cut by every
// widget it lies in and by the window.
QRect ShownPart(QWidget* widget) {
    QRect part = widget->rect();
    for (QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
        if (!w->isVisible()) return {};
        part.translate(w->pos());
        part &= w->parentWidget()->rect();
    }
    return part;
}

bool FullyShown(QWidget* widget) { return ShownPart(widget).size() == widget->size(); }

class WindowLayoutTest : public WindowTest {
  protected:
    void ResizeWindow(QSize size) {
        window_->resize(size);
        QApplication::processEvents();
    }
    void Drag(QWidget* handle, int dx) {
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, from + QPoint(dx, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }
};

// The script's group starts 143 wide, in the window as designed and in a maximised one; its
// caption is shortened to fit, and the splitter moves it either way, down to widths the
// full caption would never allow.
TEST_F(WindowLayoutTest, ScriptGroupStarts143WideAndItsSplitterDrags) {
    for (const QSize size : {QSize(623, 475), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        ResizeWindow(size);
        auto* group = Find<ElidedGroupBox>("GroupBox3");
        EXPECT_EQ(group->width(), 143);
        EXPECT_NE(group->DisplayedTitle(), group->title());
        EXPECT_TRUE(group->DisplayedTitle().endsWith(QChar(0x2026)));
        EXPECT_EQ(group->toolTip(), group->title());
    }
    {
        // Maximised at once, as the program opens it, without ever being at the design size.
        MainWindow maximised(QString::fromStdString(home_.Dir() + "Kvorn_2"));
        maximised.resize(1280, 800);
        maximised.show();
        QApplication::processEvents();
        EXPECT_EQ(maximised.findChild<QWidget*>("GroupBox3")->width(), 143);
    }
    ResizeWindow({623, 475});
    auto* group = Find<ElidedGroupBox>("GroupBox3");
    QWidget* handle = Find<QSplitter>("Splitter3")->handle(1);
    // The bar follows the mouse to within a pixel.
    Drag(handle, -60);
    EXPECT_NEAR(group->width(), 83, 1);
    EXPECT_TRUE(FullyShown(Find<QWidget>("Memo2")));
    Drag(handle, 220);
    EXPECT_NEAR(group->width(), 303, 2);
    EXPECT_EQ(group->DisplayedTitle(), group->title()) << "wide enough for the whole caption";
    EXPECT_TRUE(group->toolTip().isEmpty());
}

// Scrolled sideways, the table takes its heading with it: every column of Label10 stands
// over the same column of the table's own heading line, at rest and scrolled.
TEST_F(WindowLayoutTest, HeadingScrollsSidewaysWithTheTable) {
    ResizeWindow({623, 475});
    Find<QCheckBox>("CheckBox1")->setChecked(true);
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    auto* memo = Find<QPlainTextEdit>("Memo1");
    auto* heading = Find<TableHeading>("Label10");
    QScrollBar* bar = memo->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 100) << "the table is wider than the memo";

    QTextBlock line = memo->document()->begin();
    while (line.isValid() && line.text() != heading->text()) line = line.next();
    ASSERT_TRUE(line.isValid());
    auto memoX = [&](int column) {
        QTextCursor cursor(line);
        cursor.setPosition(line.position() + column);
        return memo->viewport()->mapTo(window_.get(), memo->cursorRect(cursor).topLeft()).x();
    };
    auto headingX = [&](int column) {
        const int x = heading->TextLeft() +
                      heading->fontMetrics().horizontalAdvance(heading->text().left(column));
        return heading->mapTo(window_.get(), QPoint(x, 0)).x();
    };
    auto image = [&] {
        QApplication::processEvents();
        return heading->grab().toImage();
    };

    bar->setValue(0);
    const QImage atRest = image();
    for (const int scrolled : {37, bar->maximum()}) {
        SCOPED_TRACE(scrolled);
        bar->setValue(scrolled);
        for (int column = 0; column < heading->text().size(); ++column) {
            EXPECT_EQ(headingX(column), memoX(column)) << "column " << column;
        }
        // What is drawn moves by exactly as much as the table.
        const QImage shifted = image();
        ASSERT_EQ(shifted.size(), atRest.size());
        bool same = true;
        for (int y = 0; y < shifted.height() && same; ++y) {
            for (int x = 0; x + scrolled < shifted.width() && same; ++x) {
                same = shifted.pixel(x, y) == atRest.pixel(x + scrolled, y);
            }
        }
        EXPECT_TRUE(same);
    }
    bar->setValue(0);
    EXPECT_EQ(headingX(0), memoX(0));
}

struct ReachCase {
    const char* name;
    QSize window;
    bool gridScrolls;  // the input grid is too low for its room
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class ReachableControls : public WindowLayoutTest,
                          public ::testing::WithParamInterface<ReachCase> {};

// Every control can be reached: the focus walks through all of them and each one it comes
// to is fully in view; the others are in view as they are. At the design size nothing
// scrolls; on a 1280 x 800 screen at scale factor 2 (a window of 640 x 400 logical pixels
// less its title bar and a panel) the input grid scrolls to the field that has the focus.
TEST_P(ReachableControls, EveryControlCanBeSeen) {
    const ReachCase& c = GetParam();
    ResizeWindow(c.window);
    EXPECT_EQ(window_->size(), c.window) << "the window fits";
    // At the design size the whole grid is in view; in the small window its last row is not
    // until the focus comes to it.
    EXPECT_EQ(FullyShown(Find<QWidget>("EditCAP")), !c.gridScrolls);
    for (const char* name :
         {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton5", "SpeedButton6",
          "SpeedButton7", "SpeedButton8", "SpeedButton4", "LabelDateCalc", "GroupBox3",
          "GroupBox4"}) {
        EXPECT_TRUE(FullyShown(Find<QWidget>(name))) << name;
    }
    const std::vector<const char*> order = {
        "Edit2",   "SETurn",   "SEVar",   "SEPlanet",  "EditNameP", "EditSize",
        "EditRes", "EditPop",  "EditCOL", "EditIND",   "EditCAP",   "BitBtn1",
        "Memo2",   "MemoNote", "Memo1",   "CheckBox1", "CheckBox2", "Edit2"};
    // Backwards too: Shift+Tab from the script comes back into the grid from below.
    Find<QWidget>("Edit2")->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 2; ++step) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            const char* expected = step == 0 ? order[i] : order[order.size() - 1 - i];
            ASSERT_EQ(focus->objectName().toStdString(), expected);
            QApplication::processEvents();
            EXPECT_TRUE(FullyShown(focus)) << expected << (step == 0 ? " (Tab)" : " (Shift+Tab)");
            if (auto* label = window_->findChild<QLabel*>(QStringLiteral("Label") +
                                                          focus->objectName().mid(4))) {
                if (label->buddy() == focus) {
                    EXPECT_TRUE(FullyShown(label)) << expected;
                }
            }
            if (i + 1 < order.size()) {
                QTest::keyClick(focus, Qt::Key_Tab, step == 0 ? Qt::NoModifier : Qt::ShiftModifier);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReachableControls,
                         ::testing::Values(ReachCase{"DesignSize", {623, 475}, false},
                                           ReachCase{"ScaleFactor2On1280x800", {640, 360}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The variant dialog and the About box come up in the middle of the screen, not over the
// main window, and again so when the user left them elsewhere.
TEST_F(WindowLayoutTest, DialogsAreCentredOnTheScreen) {
    window_->move(0, 0);
    const QPoint middle = window_->screen()->availableGeometry().center();
    ASSERT_NE(window_->frameGeometry().center(), middle);
    const std::vector<std::pair<const char*, const char*>> dialogs = {{"SpeedButton2", "DlgSelVar"},
                                                                      {"SpeedButton4", "AboutBox"}};
    for (const auto& [button, name] : dialogs) {
        SCOPED_TRACE(name);
        closer_.DialogFrames.clear();
        QTest::mouseClick(Find<QToolButton>(button), Qt::LeftButton);
        ASSERT_EQ(closer_.DialogFrames.size(), 1u);
        EXPECT_EQ(closer_.DialogFrames[0].center(), middle);

        Find<QDialog>(name)->move(5, 5);
        QTest::mouseClick(Find<QToolButton>(button), Qt::LeftButton);
        ASSERT_EQ(closer_.DialogFrames.size(), 2u);
        EXPECT_EQ(closer_.DialogFrames[1].center(), middle);
    }
}

// The chart and the comparison first open beside the main window, but never past the screen's
// edge: the comparison is wider than a window of design size in the screen's corner.
TEST_F(WindowLayoutTest, ChartAndComparisonOpenInsideTheScreen) {
    window_->move(0, 0);
    const QRect screen = window_->screen()->availableGeometry();
    for (const auto& [button, name] : std::vector<std::pair<const char*, const char*>>{
             {"SpeedButton6", "GrowthChartWindow"}, {"SpeedButton7", "ComparisonWindow"}}) {
        SCOPED_TRACE(name);
        QTest::mouseClick(Find<QToolButton>(button), Qt::LeftButton);
        QWidget* opened = ShownWindow(name);
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(screen.contains(opened->frameGeometry()))
            << opened->frameGeometry().x() << "," << opened->frameGeometry().y() << " "
            << opened->frameGeometry().width() << "x" << opened->frameGeometry().height();
        opened->close();
    }
}

// The chart, the comparison, the planner, their boxes and the question which planet to take
// draw in the main window's face and size, not in the system's default face (on Windows,
// under Wine, a serif).
TEST_F(WindowLayoutTest, EveryWindowAndBoxDrawsInTheWindowsFace) {
    const QFontInfo face(window_->font());
    const int size = window_->font().pixelSize();
    ASSERT_EQ(size, 11);
    auto expectFace = [&](const char* name, const QFont& font) {
        EXPECT_EQ(QFontInfo(font).family().toStdString(), face.family().toStdString()) << name;
        EXPECT_EQ(font.pixelSize(), size) << name;
    };
    for (const auto& [button, name] : std::vector<std::pair<const char*, const char*>>{
             {"SpeedButton6", "GrowthChartWindow"},
             {"SpeedButton7", "ComparisonWindow"},
             {"SpeedButton8", "PlannerWindow"}}) {
        QTest::mouseClick(Find<QToolButton>(button), Qt::LeftButton);
        QWidget* opened = ShownWindow(name);
        if (!opened) opened = window_->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(opened, nullptr) << name;
        expectFace(name, opened->font());
        // Its buttons take it too, and the chart's own text, a size larger.
        for (QWidget* control : opened->findChildren<QPushButton*>()) {
            expectFace(name, control->font());
        }
        for (QWidget* chart : opened->findChildren<GrowthChart*>()) {
            EXPECT_EQ(QFontInfo(chart->font()).family().toStdString(), face.family().toStdString())
                << name;
        }
        opened->close();
    }

    // An error of the calculation in a message box.
    Form().EditSize().SetText("abc");
    QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
    ASSERT_EQ(closer_.MessageFonts.size(), 1u);
    expectFace("message box", closer_.MessageFonts[0]);

    QGuiApplication::clipboard()->setText(
        QStringLiteral("NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE\r\n"
                       "17\tTerra\t1500\t820\t300\t4.75\tCAP\t12.5\t0\t3.2\t410\tVelmori\r\n"
                       "18\tDawn\t1\t2\t3\t4\tCAP\t5\t0\t6\t7\tVelmori\r\n"));
    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);
    ASSERT_EQ(closer_.DialogFonts.size(), 1u);
    expectFace("planet choice", closer_.DialogFonts[0]);
}

// A window larger than the screen (the chart or the comparison under a large scale factor)
// is made smaller as it is placed, so that its far edge and its close button stay in reach.
TEST(MoveOnScreen, MakesAWindowLargerThanTheScreenFit) {
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QWidget window(&owner, Qt::Dialog);
    const QRect screen = owner.screen()->availableGeometry();
    window.resize(screen.width() + 700, screen.height() + 300);
    MoveOnScreen(&window, screen.topLeft() + QPoint(40, 30));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(screen.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
        << window.frameGeometry().width() << "x" << window.frameGeometry().height();
}

// A window pushed past an edge of the screen stands against it: its frame ends exactly at the
// usable area's last pixel (or begins at its first), not one short.
TEST(MoveOnScreen, PushedPastTheEdgeEndsAtTheLastPixel) {
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QRect screen = owner.screen()->availableGeometry();
    struct Push {
        const char* name;
        QPoint to;
    };
    for (const Push& push : {Push{"PastTheBottomRight", screen.bottomRight() + QPoint(400, 300)},
                             Push{"PastTheTopLeft", screen.topLeft() - QPoint(400, 300)},
                             Push{"JustPastTheBottomRight", screen.bottomRight() - QPoint(250, 150)}}) {
        SCOPED_TRACE(push.name);
        QWidget window(&owner, Qt::Dialog);
        window.resize(300, 200);
        MoveOnScreen(&window, push.to);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        const QRect frame = window.frameGeometry();
        if (push.to.x() > screen.left()) {
            EXPECT_EQ(frame.right(), screen.right());
            EXPECT_EQ(frame.bottom(), screen.bottom());
        } else {
            EXPECT_EQ(frame.left(), screen.left());
            EXPECT_EQ(frame.top(), screen.top());
        }
        EXPECT_EQ(window.size(), QSize(300, 200));
    }
}

// A window whose layout needs more room than the size it asked for grows when it is shown;
// it is that size that stands in the middle (a wide default font does this to a dialog).
TEST(CentreOnScreen, CentresTheSizeTheLayoutWillGive) {
    QWidget owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QWidget window(&owner, Qt::Dialog);
    auto* layout = new QVBoxLayout(&window);
    auto* wide = new QWidget;
    wide->setMinimumSize(333, 77);
    layout->addWidget(wide);
    window.resize(100, 50);
    CentreOnScreen(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_GT(window.width(), 333);
    EXPECT_EQ(window.frameGeometry().center(), owner.screen()->availableGeometry().center());
}

// The question which planet to take, when the clipboard holds several, stands there too.
TEST_F(WindowLayoutTest, PlanetChoiceIsCentredOnTheScreen) {
    window_->move(0, 0);
    const QPoint middle = window_->screen()->availableGeometry().center();
    ASSERT_NE(window_->frameGeometry().center(), middle);
    QGuiApplication::clipboard()->setText(
        QStringLiteral("NUM\tNAME\tSIZE\tPOP\tIND\tRES\tPRODUCTION\t$\tMAT\tCOL\tL\tRACE\r\n"
                       "17\tTerra\t1500\t820\t300\t4.75\tCAP\t12.5\t0\t3.2\t410\tVelmori\r\n"
                       "18\tDawn\t1\t2\t3\t4\tCAP\t5\t0\t6\t7\tVelmori\r\n"));

    QTest::mouseClick(Find<QPushButton>("BitBtn1"), Qt::LeftButton);

    ASSERT_EQ(closer_.DialogFrames.size(), 1u);
    EXPECT_EQ(closer_.Dialogs[0], QStringLiteral("kvorn::PlanetChoiceDialog"));
    EXPECT_EQ(closer_.DialogFrames[0].center(), middle);
}

// A message shown at start, before the main window has appeared (a variant file that cannot
// be read), stands in the middle of the screen, not over where the window is yet to come.
TEST(StartMessage, IsCentredOnTheScreen) {
    TempDir home;
    TempDir userConfig;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(userConfig.Path().string()));
    WriteFileBytes(home.Path() / "Kvorn_1.ini", "[CONST]\r\nGAME=g\r\n");
    std::filesystem::create_directory(home.Path() / "NOTE.txt");
    ModalCloser closer;
    MainWindow window(QString::fromStdString(home.Dir() + "Kvorn_2"));
    ASSERT_EQ(closer.MessageFrames.size(), 1u);
    EXPECT_TRUE(closer.Messages[0].startsWith(QStringLiteral("Cannot open file ")))
        << closer.Messages[0].toStdString();
    EXPECT_EQ(closer.MessageFrames[0].center(),
              QGuiApplication::primaryScreen()->availableGeometry().center());
}

}  // namespace
}  // namespace kvorn::test
