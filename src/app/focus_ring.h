#pragma once

class QWidget;

namespace kvorn {

// Draws a ring of the focus colour (palette_colours.h: 3:1 against the field and the window)
// round `control` while it has the keyboard focus, for the fields and memos whose style draws
// no focus frame of its own or too faint a one.
void ShowFocusRing(QWidget* control);

}  // namespace kvorn
