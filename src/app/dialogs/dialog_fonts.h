#pragma once
#include <QFont>
#include <QStringList>

// The faces the dialogs were laid out for, with the nearest faces of this desktop after
// them, so that the fixed positions of the About box hold wherever the program runs.
namespace kvorn {

// The window's sans-serif face and those of similar widths after it. On Windows the first is
// "Microsoft Sans Serif", the scalable face of the same design as "MS Sans Serif", which
// is a bitmap face there: drawn at 125 % or 150 % it keeps its 100 % sizes and clips the
// labels laid out for the larger text. Elsewhere "MS Sans Serif" as it is named.
QStringList WindowFamilies();

// The window's face (WindowFamilies) at a size in pixels.
QFont DialogFont(int pixelSize, bool bold = false);
// "Arial", else a face with its metrics.
QFont ArialFont(int pixelSize, bool bold = false);

}  // namespace kvorn
