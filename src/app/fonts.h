#pragma once
#include <QFont>
#include <QString>

namespace kvorn {

// The fixed-pitch face of the table and the note forms: Courier New where installed, else
// the metric-compatible Liberation Mono, else the system's fixed font. Columns of the result
// table and of the note forms only line up in a fixed-pitch face.
QString FixedPitchFamily();
QFont FixedPitchFont(int pixelSize, bool bold = false);

// The window's default font: its sans-serif face (WindowFamilies) 11 pixels high. The
// chart, the comparison, the planner and the message boxes take it too.
QFont WindowFont();

}  // namespace kvorn
