#pragma once
#include <string_view>

namespace kvorn {

// Where a real needs digits around its decimal separator. The settings files and the
// starting values take ".5" and "2500." as numbers; the command script's amounts do not.
enum class PointDigits {
    OnEitherSide,  // digits before or after the separator, or both: ".5", "2500.", "1.e2"
    OnBothSides,   // a separator stands between digits: "0.5", "2500.0", not ".5" or "5."
};

// Reads the whole text as a real: optional sign, digits, optional `decimalSeparator`
// with digits, optional exponent (E or e, optional sign, at least one digit). `pointDigits`
// says where digits must stand around the separator; without a separator there must be
// digits. Nothing else may stand in the text (callers trim first where blanks are allowed).
// False when the text is not such a number or its value lies beyond the range of doubles.
bool ParseReal(std::string_view text, double& value, char decimalSeparator = '.',
               PointDigits pointDigits = PointDigits::OnEitherSide);

}  // namespace kvorn
