/*
 * Draws the tool and program icons into images and checks their sizes and pixels. Each tool name
 * runs through one parameterized test of the normal and disabled pictures; the other tests cover
 * sizes between and beyond those offered, unknown names, and the program's picture at a pixel
 * ratio of 2.
 */
#include "dialogs/icons.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

namespace kvorn {
namespace {

// Counts pixels with any alpha above 0, so faint edge pixels count as well as solid ones.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ++count;
    return count;
}

class ToolIconTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ToolIconTest, IsDrawnAt16PixelsWithAGreyDisabledCopy) {
    const QIcon icon = ToolIcon(GetParam());
    ASSERT_FALSE(icon.isNull());
    const QImage normal = icon.pixmap(QSize(16, 16)).toImage();
    EXPECT_EQ(normal.size(), QSize(16, 16));
    EXPECT_GT(OpaquePixels(normal), 40) << "a picture, not an empty square";

    // Images of different formats are never equal, so both are brought to ARGB32 before comparing;
    // otherwise the format alone could make them differ.
    const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    EXPECT_NE(disabled, normal.convertToFormat(QImage::Format_ARGB32));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb pixel = disabled.pixel(x, y);
            // A fully transparent pixel shows no colour, so it says nothing about the grey.
            if (qAlpha(pixel) == 0) continue;
            ASSERT_EQ(qRed(pixel), qGreen(pixel)) << x << "," << y;
            ASSERT_EQ(qGreen(pixel), qBlue(pixel)) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Names, ToolIconTest,
                         ::testing::Values("calculate", "open", "save", "guide", "about", "chart",
                                           "compare"),
                         [](const auto& info) { return std::string(info.param); });

TEST(ToolIcons, AreDistinctPictures) {
    const QImage calculate = ToolIcon("calculate").pixmap(16, 16).toImage();
    const QImage about = ToolIcon("about").pixmap(16, 16).toImage();
    EXPECT_NE(calculate, about);
}

// The sizes drawn on demand serve as pixmaps of those sizes would: a size between two is
// the larger one scaled down, one beyond the largest is the largest.
TEST(ToolIcons, OfferTheirSizesAndFitOthers) {
    const QIcon icon = ToolIcon("open");
    EXPECT_EQ(icon.availableSizes(),
              QList<QSize>({{16, 16}, {20, 20}, {24, 24}, {32, 32}, {48, 48}}));
    EXPECT_EQ(icon.pixmap(QSize(18, 18)).size(), QSize(18, 18));
    EXPECT_EQ(icon.actualSize(QSize(100, 100)), QSize(48, 48));
    EXPECT_EQ(icon.pixmap(QSize(100, 100), QIcon::Disabled).size(), QSize(48, 48));
    EXPECT_EQ(ProgramIcon().pixmap(QSize(256, 256)).size(), QSize(256, 256));
}

TEST(ToolIcons, UnknownNameGivesNoIcon) {
    EXPECT_TRUE(ToolIcon("nonexistent").isNull());
    EXPECT_TRUE(ToolIcon("").isNull());
}

TEST(ProgramPictureTest, FitsTheAskedSizeAtEveryRatio) {
    EXPECT_FALSE(ProgramIcon().isNull());
    EXPECT_EQ(ProgramIcon().pixmap(32, 32).size(), QSize(32, 32));
    // At ratio 2 a size of 49 by 57 means 98 by 114 real pixels, and the count below is made in
    // those: more than 2401 of 11172 must be drawn.
    const QPixmap picture = ProgramPicture(QSize(49, 57), 2.0);
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(49, 57));
    EXPECT_GT(OpaquePixels(picture.toImage()), 49 * 49);
}

}  // namespace
}  // namespace kvorn
