#pragma once
#include <string>

#include "form/platform.h"

namespace kvorn {

// The locale-aware conversion of a starting value: blanks before and after are ignored,
// then an optional sign, digits with at most one decimal separator (the user's, or "." where
// the user's locale has another one and does not group thousands with "."), and an
// optional exponent. Throws PlatformError "'<text>' is not a valid floating point value"
// (a NUL byte of the text shows as "?").
double LocaleStrToFloat(Platform& platform, const std::string& text);

}  // namespace kvorn
