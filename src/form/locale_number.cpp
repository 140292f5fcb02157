#include "form/locale_number.h"

#include <algorithm>

#include "platform/platform_error.h"
#include "text/real_number.h"
#include "text/str.h"

namespace kvorn {

double LocaleStrToFloat(Platform& platform, const std::string& text) {
    const std::string number = TrimmedCopy(text);
    const char separator = platform.DecimalSeparator();
    double value = 0.0;
    if (ParseReal(number, value, separator)) return value;
    // The game client's planet table, and a variant saved where the point is the separator,
    // write "1200.00". In a locale whose separator is another one, a point can only be meant
    // as the decimal point, unless the locale groups thousands with it ("1.000" there is a
    // thousand written as the locale writes it, and stays an error rather than become 1).
    if (separator != '.' && platform.GroupSeparator() != '.' && ParseReal(number, value, '.')) {
        return value;
    }
    // The message is shown as a C string: a NUL byte (a settings file can put one into a
    // field) would cut it off right there, explanation and all, so it shows as "?".
    std::string shown = text;
    std::replace(shown.begin(), shown.end(), '\0', '?');
    throw PlatformError("'" + shown + "' is not a valid floating point value");
}

}  // namespace kvorn
