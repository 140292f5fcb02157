#include "form/locale_number.h"

#include <algorithm>
#include <cstddef>

#include "encoding/platform_error.h"
#include "text/char_set.h"
#include "text/real_number.h"
#include "text/str.h"

namespace kvorn {

namespace {

// Whether `separator` in `number` stands where the locale's thousands would: followed by
// exactly three digits ("1.000", "1,500e2").
bool LooksGrouped(const std::string& number, char separator) {
    const std::size_t at = number.find(separator);
    if (at == std::string::npos) return false;
    std::size_t digits = 0;
    for (std::size_t i = at + 1; i < number.size() && IsDigit(number[i]); ++i) ++digits;
    return digits == 3;
}

}  // namespace

double LocaleStrToFloat(WindowServices& platform, const std::string& text) {
    const std::string number = TrimmedCopy(text);
    const char separator = platform.DecimalSeparator();
    double value = 0.0;
    if (ParseReal(number, value, separator)) return value;
    // A variant moves between locales: the game client's planet table and a variant saved
    // where the point is the separator write "1200.00", one saved under a decimal comma
    // "78,60". A text with the other of the two separators, once and alone, is read with it,
    // unless the locale groups thousands with that character and the text could be such a
    // group ("1.000" in a locale that writes a thousand so stays an error rather than become 1).
    const char other = separator == '.' ? ',' : '.';
    if (ParseReal(number, value, other) &&
        !(platform.GroupSeparator() == other && LooksGrouped(number, other))) {
        return value;
    }
    // The message is shown as a C string: a NUL byte (a settings file can put one into a
    // field) would cut it off right there, explanation and all, so it shows as "?".
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\0', '?');
    throw PlatformError("'" + shown + "' is not a valid floating point value");
}

}  // namespace kvorn
