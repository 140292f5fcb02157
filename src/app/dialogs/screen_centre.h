#pragma once

#include <QPoint>

class QWidget;

namespace kvorn {

// Moves `window` (a dialog about to be shown) into the middle of the usable area of the
// screen that its parent is on, or of the primary screen when it has none.
void CentreOnScreen(QWidget* window);

// Moves `window` to `topLeft`, or as near to it as keeps the whole framed window inside the
// usable area of its parent's screen; a window larger than that area is made smaller first
// (as far as its minimum size allows; beyond it, its top left corner stays in view).
void MoveOnScreen(QWidget* window, QPoint topLeft);

}  // namespace kvorn
