#include "chart/label_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvorn::chart {
namespace {

// A plot of 200 x 100 pixels from (10, 20); labels of 40 x 10.
const Box Plot{10, 20, 200, 100};

DrawnLine Line(std::vector<Point> points, double width = 2) { return {std::move(points), width}; }

struct CoverCase {
    const char* name;
    DrawnLine line;
    bool covers;
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

class Covering : public ::testing::TestWithParam<CoverCase> {};

TEST_P(Covering, ALineCoversABoxThatItCrossesOrReachesWithItsPen) {
    const CoverCase& c = GetParam();
    EXPECT_EQ(Covers(c.line, Box{50, 50, 40, 10}), c.covers);
}

const CoverCase coverCases[] = {
    {"PointInside", Line({{60, 55}}), true},
    {"CrossesWithNoPointInside", Line({{40, 40}, {100, 70}}), true},
    {"RunsAlongTheTopEdge", Line({{0, 50}, {200, 50}}), true},
    {"PassesWithinHalfThePen", Line({{89, 70}, {91, 61}}, 4), true},
    {"PassesBeyondHalfThePen", Line({{89, 70}, {91, 62}}, 2), false},
    // A long segment whose points are far off: its pen reaches the box all the same.
    {"RunsAlongWithinHalfThePen", Line({{0, 61}, {200, 61}}, 4), true},
    {"RunsAlongBeyondHalfThePen", Line({{0, 63}, {200, 63}}, 4), false},
    {"PassesBeside", Line({{0, 40}, {200, 40}}), false},
    {"EndsBeforeIt", Line({{0, 55}, {45, 55}}), false},
    {"NoPoints", Line({}), false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Covering, ::testing::ValuesIn(coverCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
    const char* name;
    std::vector<MarkerLabel> labels;
    std::vector<DrawnLine> lines;
    std::vector<Box> placed;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Placing : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placing, EachLabelAsHighAsItCanStandClearOfLinesAndLabels) {
    const PlaceCase& c = GetParam();
    const std::vector<Box> placed = PlaceLabels(Plot, c.labels, c.lines);
    ASSERT_EQ(placed.size(), c.placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(placed[i].Left, c.placed[i].Left);
        EXPECT_EQ(placed[i].Top, c.placed[i].Top);
        EXPECT_EQ(placed[i].Width, c.placed[i].Width);
        EXPECT_EQ(placed[i].Height, c.placed[i].Height);
    }
}

// A line across the top of the plot; a single point drawn with a pen so wide that it
// reaches every place of the plot.
const DrawnLine TopLine = Line({{10, 25}, {210, 25}});
const DrawnLine Blot = Line({{110, 70}}, 300);

const PlaceCase placeCases[] = {
    {"RightOfItsLineAtTheTop", {{100, 40, 10}}, {}, {{103, 22, 40, 10}}},
    {"LeftWhereTheRightLeavesThePlot", {{200, 40, 10}}, {}, {{157, 22, 40, 10}}},
    // Tops from 22 in steps of 5: at 22 the label lies across the line at y = 25; at 27 the
    // line's pen (1 either side) stops short of it.
    {"BelowALine", {{100, 40, 10}}, {TopLine}, {{103, 27, 40, 10}}},
    {"ALaterLabelClearOfAnEarlierOne",
     {{100, 40, 10}, {100, 40, 10}},
     {},
     {{103, 22, 40, 10}, {57, 22, 40, 10}}},
    {"WhereEveryPlaceCoversALineTheOneCoveringFewest",
     {{100, 40, 10}},
     {Blot, TopLine},
     {{103, 27, 40, 10}}},
    {"AtTheTopWhenThePlotHasNoRoom", {{100, 40, 200}}, {}, {{103, 22, 40, 200}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Placing, ::testing::ValuesIn(placeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvorn::chart
