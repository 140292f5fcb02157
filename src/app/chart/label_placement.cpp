/*
 * Chooses where labels stand by trying boxes beside each marker and counting the drawn lines that
 * touch them. PlaceLabels builds the candidate boxes, drops those that overlap labels already
 * placed, and ranks the rest with LinesCovered, which asks Covers about one line at a time; Covers
 * in turn rests on Box::Contains and Meet. No state outlives a call, but labels are placed in the
 * order given, so an earlier label takes room from later ones.
 */
#include "label_placement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace kvorn::chart {

namespace {

struct Segment {
    Point A;
    Point B;
};

// Whether the two segments meet, their ends included; parallel segments never do.
bool Meet(const Segment& s, const Segment& t) {
    const double ax = s.B.X - s.A.X;
    const double ay = s.B.Y - s.A.Y;
    const double bx = t.A.X - t.B.X;
    const double by = t.A.Y - t.B.Y;
    const double cx = s.A.X - t.A.X;
    const double cy = s.A.Y - t.A.Y;
    // Each segment is written as its start plus a fraction of its length, and the two equations
    // are solved by Cramer's rule: the segments share a point when both fractions, along on s and
    // across on t, lie between 0 and 1. A zero denominator means parallel segments or one of no
    // length.
    const double denominator = ay * bx - ax * by;
    if (denominator == 0 || !std::isfinite(denominator)) return false;
    const double reciprocal = 1 / denominator;
    const double along = (by * cx - bx * cy) * reciprocal;
    if (along < 0 || along > 1) return false;
    const double across = (ax * cy - ay * cx) * reciprocal;
    return across >= 0 && across <= 1;
}

}  // namespace

bool Box::Overlaps(const Box& other) const {
    if (Width == 0 || Height == 0 || other.Width == 0 || other.Height == 0) return false;
    return Left < other.Right() && other.Left < Right() && Top < other.Bottom() &&
           other.Top < Bottom();
}

bool Box::Contains(const Point& p) const {
    if (Width == 0 || Height == 0) return false;
    return p.X >= Left && p.X <= Right() && p.Y >= Top && p.Y <= Bottom();
}

bool Covers(const DrawnLine& line, const Box& box) {
    // A line is as wide as its pen: the box grows by half of it on every side, for the
    // line's points and for the segments between them alike (a segment passing the box
    // closer than half the pen touches it, though it crosses no edge of the box itself).
    const double half = line.Width / 2;
    // With a box from 10 to 30 across and a pen of 2, reach runs from 9 to 31.
    const Box reach{box.Left - half, box.Top - half, box.Width + line.Width,
                    box.Height + line.Width};
    const Point corners[] = {{reach.Left, reach.Top},
                             {reach.Right(), reach.Top},
                             {reach.Right(), reach.Bottom()},
                             {reach.Left, reach.Bottom()}};
    const Segment edges[] = {{corners[0], corners[1]},
                             {corners[1], corners[2]},
                             {corners[2], corners[3]},
                             {corners[3], corners[0]}};
    for (std::size_t i = 0; i < line.Points.size(); ++i) {
        const Point& a = line.Points[i];
        // A segment wholly inside has its ends caught here, so the edge tests matter only for one
        // that passes through with both ends outside.
        if (reach.Contains(a)) return true;
        if (i == 0) continue;
        const Segment segment{a, line.Points[i - 1]};
        for (const Segment& edge : edges) {
            if (Meet(segment, edge)) return true;
        }
    }
    return false;
}

int LinesCovered(const std::vector<DrawnLine>& lines, const Box& box, int enough) {
    int covered = 0;
    for (const DrawnLine& line : lines) {
        if (Covers(line, box) && ++covered >= enough) break;
    }
    return covered;
}

std::vector<Box> PlaceLabels(const Box& plot, const std::vector<MarkerLabel>& labels,
                             const std::vector<DrawnLine>& lines) {
    std::vector<Box> placed;
    for (const MarkerLabel& label : labels) {
        const double x = label.X;
        const double width = label.Width;
        const double height = label.Height;
        std::vector<Box> candidates;
        // A plot from 0 to 100 and a label 20 high give tops 2, 12 and so on to 72, as 82 + 20
        // would pass 98. The height must be positive for top to advance.
        for (double top = plot.Top + 2; top + height <= plot.Bottom() - 2; top += height / 2) {
            for (const double left : {x + 3, x - 3 - width}) {
                if (left < plot.Left || left + width > plot.Right()) continue;
                candidates.push_back({left, top, width, height});
            }
        }
        if (candidates.empty()) {
            double left = x + 3;
            if (left + width > plot.Right()) left = std::max(plot.Left, x - 3 - width);
            candidates.push_back({left, plot.Top + 2, width, height});
        }
        auto free = [&placed](const Box& box) {
            return std::none_of(placed.begin(), placed.end(),
                                [&box](const Box& other) { return box.Overlaps(other); });
        };
        const Box* best = nullptr;
        int bestCovered = 0;
        for (const Box& box : candidates) {
            if (!free(box)) continue;
            // Counting stops where the place can no longer be the best.
            const int covered = LinesCovered(
                lines, box, best == nullptr ? std::numeric_limits<int>::max() : bestCovered);
            // A tie keeps the earlier candidate, so the higher place wins and, at one height, the
            // right side.
            if (best == nullptr || covered < bestCovered) {
                best = &box;
                bestCovered = covered;
                if (covered == 0) break;
            }
        }
        // When every candidate overlaps an earlier label, the first one is taken all the same, so
        // the result holds one box per label, in the labels' order.
        placed.push_back(best == nullptr ? candidates.front() : *best);
    }
    return placed;
}

}  // namespace kvorn::chart
