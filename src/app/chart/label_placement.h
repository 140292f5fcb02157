#pragma once
#include <vector>

// Where the notes' labels of the growth chart stand: plain geometry in the widget's pixels
// (y grows downwards), with no painting and nothing of the toolkit, so that it is tested on
// its own.
namespace kvorn::chart {

struct Point {
    double X = 0;
    double Y = 0;
};

// A rectangle by its top left corner and its size (both positive).
struct Box {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    double Right() const { return Left + Width; }
    double Bottom() const { return Top + Height; }
    // Whether the two share some area: boxes that only touch do not.
    bool Overlaps(const Box& other) const;
    // Whether `p` lies inside or on the edge.
    bool Contains(const Point& p) const;
};

// A line as drawn: its points joined in order, and the width of its pen.
struct DrawnLine {
    std::vector<Point> Points;
    double Width = 1;
};

// Whether the line covers some part of `box`: a point of it inside the box grown by half the
// pen, or a segment crossing an edge of the box.
bool Covers(const DrawnLine& line, const Box& box);

// How many of `lines` cover `box`, counted up to `enough` at most.
int LinesCovered(const std::vector<DrawnLine>& lines, const Box& box, int enough);

// The label of a marker: the marker's vertical line at `X`, the label's size.
struct MarkerLabel {
    double X = 0;
    double Width = 0;
    double Height = 0;
};

// Places each label in turn beside its marker's line, right or left of it (3 pixels off) and
// inside `plot` (2 pixels from its top and bottom), trying heights from the top down in
// steps of half a label: the highest place that overlaps no earlier label and covers no
// line; where every place covers a line (the lines of several variants all end at the last
// turn), the one that covers fewest. With no place inside the plot, the label stands at the
// top, right of the line unless it would leave the plot there.
std::vector<Box> PlaceLabels(const Box& plot, const std::vector<MarkerLabel>& labels,
                             const std::vector<DrawnLine>& lines);

}  // namespace kvorn::chart
