#include "form/locale_number.h"

#include <algorithm>

#include "form/platform_error.h"
#include "text/real_number.h"
#include "text/str.h"

namespace kvorn {

double LocaleStrToFloat(Platform& platform, const std::string& text) {
    double value = 0.0;
    if (!ParseReal(TrimmedCopy(text), value, platform.DecimalSeparator())) {
        // The message is shown as a C string: a NUL byte (a settings file can put one into a
        // field) would cut it off right there, explanation and all, so it shows as "?".
        std::string shown = text;
        std::replace(shown.begin(), shown.end(), '\0', '?');
        throw PlatformError("'" + shown + "' is not a valid floating point value");
    }
    return value;
}

}  // namespace kvorn
