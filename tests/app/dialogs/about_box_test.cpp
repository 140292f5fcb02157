/*
 * Checks the about box both as it is built and while it is shown: its size and layout, texts, link
 * cursor, closing and the address a click opens. Checks that need the box on screen are handed to
 * WhenModal first, since ShowAbout holds the test until the box closes; the callback must
 * therefore end by closing it. Results that outlast the showing, such as the opened addresses or a
 * cursor left behind, are read after ShowAbout returns.
 */
#include "dialogs/about_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <vector>

#include "build_info.h"
#include "modal.h"

namespace kvorn {
namespace {

using test::WhenModal;

class AboutBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before any click, so an address the box opens ends up in the list, where a test can
        // count and compare it.
        box.OpenUrl = [this](const QUrl& url) { opened.push_back(url); };
    }
    // Override cursors form a stack shared by the whole application, and each restore takes off
    // one. Emptying it keeps a hand left by a failed test from showing up in the next one.
    void TearDown() override {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    // Searches by object name through all levels of children. A missing name is noted as a failure
    // and null is returned, as an ASSERT cannot be used in a function that returns a value;
    // callers that use the result at once rely on the name being there.
    template <typename T = QWidget>
    T* Child(const char* name) {
        T* child = box.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString LabelText(const char* name) { return Child<QLabel>(name)->text(); }
    // The shape the whole application shows, or -1 for none of its own.
    static int AppCursor() {
        const QCursor* cursor = QApplication::overrideCursor();
        // Cursor shapes count from 0, the plain arrow, so -1 cannot be mistaken for one of them.
        return cursor ? cursor->shape() : -1;
    }
    void MoveOver(const char* name) {
        QWidget* widget = Child(name);
        QTest::mouseMove(widget, widget->rect().center());
        // Lets pending events be handled before the caller reads the cursor.
        QApplication::processEvents();
    }

    AboutBox box;
    // The addresses asked for, in order; empty while no click has led to one.
    std::vector<QUrl> opened;
};

TEST_F(AboutBoxTest, IsAFixedBoxOfTheDesignSize) {
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.size(), QSize(329, 241));
    // Equal limits are what keep the box from being resized.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
}

struct Place {
    const char* name;
    QRect geometry;  // an empty size: only the position is fixed
};

TEST_F(AboutBoxTest, ControlsStandWhereTheyWereDesigned) {
    const std::vector<Place> places = {
        {"Panel1", {0, 0, 329, 215}},    {"ProgramIcon", {8, 8, 49, 57}},
        {"Label4", {80, 8, 0, 0}},       {"Label3", {81, 9, 0, 0}},
        {"ProductName", {80, 32, 0, 0}}, {"NVersion", {64, 56, 0, 0}},
        {"Version", {120, 56, 0, 0}},    {"Copyright", {8, 80, 0, 0}},
        {"Label1", {8, 96, 0, 0}},       {"Label2", {8, 97, 0, 0}},
        {"Memo1", {2, 127, 325, 86}},    {"Panel2", {0, 215, 329, 26}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        // Counted from the child's own parent, not from the box: moving a control to another panel
        // changes what its row must say.
        const QRect actual = Child(place.name)->geometry();
        EXPECT_EQ(actual.topLeft(), place.geometry.topLeft());
        // A size is empty when either side is zero, so {80, 8, 0, 0} checks the corner alone and
        // {8, 8, 49, 57} checks the size too.
        if (!place.geometry.size().isEmpty()) {
            EXPECT_EQ(actual.size(), place.geometry.size());
        }
    }
    auto* ok = Child<QPushButton>("OKButton");
    EXPECT_EQ(ok->size(), QSize(75, 25));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->text(), "OK");
}

TEST_F(AboutBoxTest, ShowsTheSameTextsEveryTime) {
    // The second showing would catch texts that are added to, rather than set, each time the box
    // is shown.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        WhenModal([this](QWidget* modal) {
            EXPECT_EQ(modal, &box);
            EXPECT_EQ(LabelText("Version"), "1.05 (20.05.2003)");
            EXPECT_EQ(LabelText("Label4"), "Velmora");
            EXPECT_EQ(LabelText("Label3"), "Velmora");
            EXPECT_EQ(LabelText("ProductName"), "Kvorn_2.exe");
            EXPECT_EQ(LabelText("NVersion"), QString::fromUtf8("Версия :"));
            // The licence follows the copyright line where both fit on the line, and is its
            // tooltip in any case.
            const QString copyright = LabelText("Copyright");
            EXPECT_TRUE(copyright == QString(build_info::CopyRight) ||
                        copyright ==
                            QString(build_info::CopyRight) + ". " + build_info::LicenseName)
                << copyright.toStdString();
            // The right edge is the last pixel column inside the label: in a box 329 wide it may
            // be 321 at most.
            EXPECT_LE(Child("Copyright")->geometry().right(), box.width() - 8);
            EXPECT_EQ(Child("Copyright")->toolTip(), QString(build_info::LicenseName));
            EXPECT_EQ(LabelText("Label1"), QString(build_info::HomePages));
            EXPECT_EQ(LabelText("Label2"), QString(build_info::HomePages));
            EXPECT_EQ(Child("Label2")->toolTip(), QString(build_info::EMail));
            box.close();
        });
        box.ShowAbout();
        EXPECT_FALSE(box.isVisible());
    }
}

TEST_F(AboutBoxTest, DescriptionHasItsTwelveLinesWithTheirBlanks) {
    const std::vector<QString> expected = {
        QString::fromUtf8("Позволяет смоделировать раскачку "),
        QString::fromUtf8("планеты"),
        QString::fromUtf8("с учетом терраформинга."),
        "***********",
        QString::fromUtf8("Есть возможность \"брать\" данные по "),
        QString::fromUtf8("планетам "),
        QString::fromUtf8("из Starquill через Clipboard."),
        QString::fromUtf8("Для этого в Starquill в списке планет надо "),
        QString::fromUtf8("выбрать нужную "),
        QString::fromUtf8("и нажать Ctrl+Insert."),
        QString::fromUtf8("А затем (в программе) нажать кнопку "),
        "\"from Clupboard\"",
    };
    auto* memo = Child<QTextEdit>("Memo1");
    const QTextDocument* document = memo->document();
    // Stops the test on a wrong count, as the loop below uses the block number as an index into
    // the expected lines.
    ASSERT_EQ(document->blockCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < document->blockCount(); ++i) {
        SCOPED_TRACE(i + 1);
        const QTextBlock block = document->findBlockByNumber(i);
        EXPECT_EQ(block.text(), expected[static_cast<std::size_t>(i)]);
        // The alignment also holds vertical flags, which the mask leaves out of the comparison.
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    EXPECT_TRUE(memo->isReadOnly());
    // StrongFocus and WheelFocus contain the tab bit as well, so they fail here too; ClickFocus
    // passes.
    EXPECT_FALSE(memo->focusPolicy() & Qt::TabFocus);
}

TEST_F(AboutBoxTest, NoLabelIsClippedOrLeavesTheBox) {
    WhenModal([this](QWidget*) {
        for (QLabel* label : box.findChildren<QLabel*>()) {
            if (label->objectName() == "ProgramIcon") continue;
            SCOPED_TRACE(label->objectName().toStdString());
            // A wrapped label has no single width it needs, so its present width is taken and only
            // the height is really tested. Any other label must have room for its whole size hint.
            const QSize needed = label->wordWrap()
                                     ? QSize(label->width(), label->heightForWidth(label->width()))
                                     : label->sizeHint();
            EXPECT_GE(label->width(), needed.width());
            EXPECT_GE(label->height(), needed.height());
            // Mapped into the box, because a label's own geometry counts from whichever panel
            // holds it.
            const QRect inBox(label->mapTo(&box, QPoint(0, 0)), label->size());
            EXPECT_LE(inBox.right(), box.width() - 3);
            EXPECT_LE(inBox.bottom(), Child("Memo1")->geometry().top());
        }
        box.accept();
    });
    box.ShowAbout();
}

TEST_F(AboutBoxTest, HandOverTheLinkOnlyAndDefaultCursorAfterClosing) {
    WhenModal([this](QWidget*) {
        EXPECT_EQ(AppCursor(), -1);
        MoveOver("Label2");
        EXPECT_EQ(AppCursor(), Qt::PointingHandCursor);
        MoveOver("Version");  // leaves the cursor as it was
        EXPECT_EQ(AppCursor(), Qt::PointingHandCursor);
        MoveOver("ProductName");
        EXPECT_EQ(AppCursor(), -1);
        // Back on the link first, so that the hand is up again and its absence over the next
        // control shows that leaving took it down.
        MoveOver("Label2");
        MoveOver("Memo1");
        EXPECT_EQ(AppCursor(), -1);
        MoveOver("Label2");
        MoveOver("Copyright");
        EXPECT_EQ(AppCursor(), -1);
        // Closed straight from the link, with the close box of the title bar.
        MoveOver("Label2");
        EXPECT_EQ(AppCursor(), Qt::PointingHandCursor);
        box.close();
    });
    box.ShowAbout();
    // The box closed with the hand still up, so closing itself must have dropped it; TearDown has
    // not run yet.
    EXPECT_EQ(AppCursor(), -1);
}

TEST_F(AboutBoxTest, EnterClosesTheBoxThroughTheDefaultButton) {
    // The key goes to the box, not to the button, so it must find its way through the default
    // button.
    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    box.ShowAbout();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(AppCursor(), -1);
}

TEST_F(AboutBoxTest, ClickOnTheLinkOpensTheFirstHomePage) {
    WhenModal([this](QWidget*) {
        // Label1 stands at y 96 and Label2 at y 97, so row 0 of Label1 lies just above the link.
        QTest::mouseClick(Child("Label1"), Qt::LeftButton, {}, QPoint(2, 0));
        EXPECT_TRUE(opened.empty()) << "Label1 has no click of its own";
        QTest::mouseClick(Child("Label2"), Qt::LeftButton);
        box.accept();
    });
    box.ShowAbout();
    // Must stop here when nothing was opened, as front() of an empty list is undefined.
    ASSERT_EQ(opened.size(), 1u);
    const QString pages = build_info::HomePages;
    EXPECT_EQ(opened.front(), QUrl(pages.left(pages.indexOf(", "))));
}

TEST(AboutBoxHomePage, FirstAddressIsTheOneBeforeTheComma) {
    const QString pages = build_info::HomePages;
    // For "a, b" the comma is at 1 and left(1) gives "a". Without a comma indexOf gives -1, and
    // left(-1) keeps the whole text.
    EXPECT_EQ(AboutBox::FirstHomePage(), pages.left(pages.indexOf(", ")));
    EXPECT_FALSE(AboutBox::FirstHomePage().contains(','));
}

}  // namespace
}  // namespace kvorn
