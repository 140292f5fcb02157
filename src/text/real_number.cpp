/*
 * Checks a text against the program's own grammar for reals in one pass from left to right,
 * building on the way a normalised copy with "." as separator and "e" as exponent mark. The same
 * pass notes the decimal position of the first non-zero digit, which matters only when the
 * conversion reports a value out of range. `value` is written at the very end, so a false return
 * leaves the caller's number as it was.
 */
#include "text/real_number.h"

#include <charconv>
#include <string>
#include <system_error>

#include "text/char_set.h"

namespace kvorn {

// Own grammar check first (the conversion routines accept forms the program does not, such
// as "inf", hexadecimal floats or a locale's separator), then a locale-independent
// conversion of the normalised text.
bool ParseReal(std::string_view text, double& value, char decimalSeparator,
               PointDigits pointDigits) {
    std::string normal;
    normal.reserve(text.size());
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        // The sign stays out of the normalised text, since from_chars takes no leading plus, and
        // is put back on the result.
        negative = text[i] == '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    // Power of ten of the first significant digit, to tell an underflow from an overflow.
    long firstSignificant = 0;
    bool seenSignificant = false;
    long integerDigits = 0;
    long significantIndex = -1;
    while (i < text.size() && IsDigit(text[i])) {
        if (significantIndex < 0 && text[i] != '0') significantIndex = integerDigits;
        normal.push_back(text[i++]);
        ++mantissaDigits;
        ++integerDigits;
    }
    if (significantIndex >= 0) {
        seenSignificant = true;
        // Counted from the units digit: "250" gives 3 - 1 - 0 = 2, and in the fraction below
        // "0.00123" gives -1 - 2 = -3.
        firstSignificant = integerDigits - 1 - significantIndex;
    }
    if (i < text.size() && text[i] == decimalSeparator) {
        ++i;
        normal.push_back('.');
        long fractionDigit = 0;
        while (i < text.size() && IsDigit(text[i])) {
            if (!seenSignificant && text[i] != '0') {
                seenSignificant = true;
                firstSignificant = -1 - fractionDigit;
            }
            normal.push_back(text[i++]);
            ++mantissaDigits;
            ++fractionDigit;
        }
        if (pointDigits == PointDigits::OnBothSides && (integerDigits == 0 || fractionDigit == 0)) {
            return false;
        }
    }
    if (mantissaDigits == 0) return false;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normal.push_back('e');
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            normal.push_back(text[i++]);
        }
        std::size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            // Stops growing at six digits (999999 at most), so a long exponent cannot overflow;
            // the copy still gets every digit.
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
            normal.push_back(text[i++]);
            ++expDigits;
        }
        if (expDigits == 0) return false;
        if (expNegative) exponent = -exponent;
    }
    if (i != text.size()) return false;

    if (normal.front() == '.') normal.insert(normal.begin(), '0');
    double parsed = 0.0;
    auto r = std::from_chars(normal.data(), normal.data() + normal.size(), parsed);
    // from_chars reports both directions with the same code, so the size of the first digit
    // decides: "0.01e-400" gives -2 - 400 = -402 and becomes zero, "12e400" gives 1 + 400 = 401
    // and fails.
    if (r.ec == std::errc::result_out_of_range) {
        // Too large fails; too small is zero.
        if (!seenSignificant || firstSignificant + exponent < 0) {
            parsed = 0.0;
        } else {
            return false;
        }
    } else if (r.ec != std::errc() || r.ptr != normal.data() + normal.size()) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

}  // namespace kvorn
