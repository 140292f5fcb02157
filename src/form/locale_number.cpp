#include "form/locale_number.h"

#include "form/platform_error.h"
#include "text/real_number.h"
#include "text/str.h"

namespace kvorn {

double LocaleStrToFloat(Platform& platform, const std::string& text) {
    double value = 0.0;
    if (!ParseReal(TrimmedCopy(text), value, platform.DecimalSeparator())) {
        throw PlatformError("'" + text + "' is not a valid floating point value");
    }
    return value;
}

}  // namespace kvorn
