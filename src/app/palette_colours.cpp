/*
 * Picks the colours the window paints itself, each as a pair for a light and a dark palette.
 * IsDarkPalette makes the choice for all of them, so a new colour needs both halves and no state
 * is kept between calls. ContrastRatio is the measure by which a pair can be checked against its
 * background.
 */
#include "palette_colours.h"

#include <algorithm>
#include <cmath>

namespace kvorn {

namespace {

// Turns a stored sRGB channel, 0 to 1, into linear light: a straight line near black, a power
// curve above 0.04045.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

}  // namespace

// Lightness runs from 0 to 255, so a window colour of 127 is dark and one of 128 is light.
bool IsDarkPalette(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

// The order of the two does not matter, as the lighter one always goes on top. Black and white
// give (1 + 0.05) / (0 + 0.05) = 21; two equal colours give 1.
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FieldBackground(const QPalette& palette) {
    return IsDarkPalette(palette) ? palette.color(QPalette::Base) : QColor(0xC0, 0xC0, 0xC0);
}

QColor SplitterColour(const QPalette& palette) {
    return IsDarkPalette(palette) ? QColor(0x8A, 0xB4, 0xF8) : QColor(0x00, 0x00, 0x80);
}

QColor FocusRingColour(const QPalette& palette) { return SplitterColour(palette); }

LineMarkColours FaultyLineColours(const QPalette& palette) {
    if (IsDarkPalette(palette)) return {QColor(0x5C, 0x1A, 0x1A), QColor(0xFF, 0x6B, 0x6B)};
    return {QColor(0xE8, 0xB4, 0xB4), QColor(0xB0, 0x00, 0x00)};
}

LineMarkColours WarnedLineColours(const QPalette& palette) {
    if (IsDarkPalette(palette)) return {QColor(0x4A, 0x3C, 0x0A), QColor(0xF0, 0xC0, 0x40)};
    return {QColor(0xE4, 0xDA, 0xA8), QColor(0x80, 0x50, 0x00)};
}

QColor WithoutEffectText(const QPalette& palette) {
    return IsDarkPalette(palette) ? QColor(0xB0, 0xB0, 0xB0) : QColor(0x40, 0x40, 0x40);
}

QColor PartedRowBackground(const QPalette& palette) {
    return IsDarkPalette(palette) ? QColor(0x4A, 0x3F, 0x10) : QColor(0xFF, 0xF0, 0xC0);
}

QColor FailedNoteText(const QPalette& palette) {
    return IsDarkPalette(palette) ? QColor(0xFF, 0x80, 0x80) : QColor(0xA0, 0x10, 0x10);
}

QColor PlanEndColour(const QPalette& palette, int end) {
    static const QColor light[] = {QColor(0x2E, 0x8B, 0x57), QColor(0xA0, 0x60, 0x00),
                                   QColor(0xC8, 0x20, 0x30)};
    static const QColor dark[] = {QColor(0x5C, 0xC9, 0x8A), QColor(0xF0, 0xB0, 0x40),
                                  QColor(0xFF, 0x70, 0x70)};
    // An end outside the table takes the nearest entry: -1 counts as 0, and 7 as 2.
    const int i = std::clamp(end, 0, 2);
    return IsDarkPalette(palette) ? dark[i] : light[i];
}

}  // namespace kvorn
