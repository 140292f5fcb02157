#pragma once
#include <cmath>
#include <limits>

#include "encoding/platform_error.h"

// The arithmetic of the model, as the x87 unit does it with its precision control at 64 bits
// and its division-by-zero, invalid-operation and overflow faults unmasked:
// - a formula is evaluated in extended precision (`Ext`, 64-bit mantissa), operand by operand
//   from left to right;
// - its result is rounded once to double when it is stored (`Store`);
// - x / 0 faults with "Floating point division by zero", 0 / 0 with "Invalid floating point
//   operation", a stored result beyond the range of doubles with "Floating point overflow".
// Underflow and inexact results are no faults (they are masked on the unit as well).
//
// On x86-64 `long double` is that 80-bit format while double arithmetic runs on SSE, so a
// double variable never keeps excess precision: the explicit conversion in `Store` is the one
// rounding, and -O2 keeps it (no -ffast-math, no FP contraction under -std=c++20).
namespace kvorn::fpu {

using Ext = long double;

inline constexpr const char* ZeroDivideText = "Floating point division by zero";
inline constexpr const char* InvalidOperationText = "Invalid floating point operation";
inline constexpr const char* OverflowText = "Floating point overflow";

// True when `Ext` carries the 64-bit mantissa the results are defined with.
inline constexpr bool ExtendedIsX87 = std::numeric_limits<Ext>::digits == 64;

// Rounds a formula's result to double as storing it does.
inline double Store(Ext value) {
    // Stored values are always finite, so no formula over them yields a NaN except 0 / 0,
    // which Divide reports first; this is the safety net of the same fault.
    if (std::isnan(value)) throw PlatformError(InvalidOperationText);
    const double stored = static_cast<double>(value);
    if (std::isinf(stored)) throw PlatformError(OverflowText);
    return stored;
}

// A division that faults where the unit does. Extended range is wide enough that no quotient
// of stored doubles overflows before it is stored.
inline Ext Divide(Ext numerator, Ext denominator) {
    if (denominator == 0) {
        throw PlatformError(numerator == 0 ? InvalidOperationText : ZeroDivideText);
    }
    return numerator / denominator;
}

}  // namespace kvorn::fpu
