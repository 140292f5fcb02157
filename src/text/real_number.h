#pragma once
#include <string_view>

namespace kvorn {

// Reads the whole text as a real: optional sign, digits, optional `decimalSeparator`
// with digits, optional exponent (E or e, optional sign, at least one digit). Digits may be
// missing on either side of the separator but not on both. Nothing else may stand in the
// text (callers trim first where blanks are allowed). False when the text is not such a
// number or its value lies beyond the range of doubles.
bool ParseReal(std::string_view text, double& value, char decimalSeparator = '.');

}  // namespace kvorn
