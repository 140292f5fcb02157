#pragma once
#include <QColor>
#include <QPalette>

// The colours the window chooses itself, each chosen with what it stands on, for a light and
// for a dark palette: a text keeps at least 4.5:1 against its background, a line or mark 3:1.
// The light palette keeps the window's classic silver fields.
namespace kvorn {

// A palette whose window colour is darker than mid-grey (a dark desktop theme).
bool IsDarkPalette(const QPalette& palette);

// The contrast ratio of two colours (1 to 21) by their relative luminance.
double ContrastRatio(const QColor& a, const QColor& b);

// The background of the input fields and memos: silver, or the palette's base when dark.
QColor FieldBackground(const QPalette& palette);
// The splitters' bars and the focus ring round the fields and memos.
QColor SplitterColour(const QPalette& palette);
QColor FocusRingColour(const QPalette& palette);

// A script line's mark: its background and its underline (the text keeps the palette's).
struct LineMarkColours {
    QColor Background;
    QColor Underline;
};
LineMarkColours FaultyLineColours(const QPalette& palette);
LineMarkColours WarnedLineColours(const QPalette& palette);
// The text of a script line that can no longer act.
QColor WithoutEffectText(const QPalette& palette);

// Side by side: the background of the rows where the two variants part.
QColor PartedRowBackground(const QPalette& palette);
// The comparison's note of a variant that could not be calculated.
QColor FailedNoteText(const QPalette& palette);

// The game picture's bars by how a plan ends: 0 complete, 1 the turn limit, 2 a fault.
QColor PlanEndColour(const QPalette& palette, int end);

}  // namespace kvorn
