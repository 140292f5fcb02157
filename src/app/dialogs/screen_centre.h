#pragma once

class QWidget;

namespace kvorn {

// Moves `window` (a dialog about to be shown) into the middle of the usable area of the
// screen that its parent is on, or of the primary screen when it has none.
void CentreOnScreen(QWidget* window);

}  // namespace kvorn
