#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

// Where a window of the desk (the chart, the comparison) opens the first time: beside the
// window that opened it, never over it, and where it can, over none of the others either.
namespace kvorn {

// The top left corner for a framed window of `size` within `available` (the usable area of
// the screen): right of `owner`, else left of it, below, above; the first place that covers
// neither `owner` nor any of `others`. Without such a place, the one among them that covers
// the least of `owner`, then of the others.
QPoint PlaceBeside(QSize size, const QRect& owner, const std::vector<QRect>& others,
                   const QRect& available);

// Moves `window` (not yet shown) beside `owner` as PlaceBeside says, on the owner's screen,
// keeping clear of the visible `others`.
void MoveBeside(QWidget* window, const QWidget* owner, const std::vector<const QWidget*>& others);

}  // namespace kvorn
