#pragma once
#include <QFont>

// The faces the dialogs were laid out for, with the nearest faces of this desktop after
// them, so that the fixed positions of the About box hold wherever the program runs.
namespace kvorn {

// "MS Sans Serif", else a sans-serif face of similar widths, at a size in pixels.
QFont DialogFont(int pixelSize, bool bold = false);
// "Arial", else a face with its metrics.
QFont ArialFont(int pixelSize, bool bold = false);

}  // namespace kvorn
