#pragma once
#include <string>

#include "form/window_services.h"

namespace kvorn {

// The locale-aware conversion of a starting value: blanks before and after are ignored,
// then an optional sign, digits with at most one decimal separator, and an optional exponent.
// The separator is the user's, or the other of "." and "," where the text holds that one
// alone, once, and not as a group of thousands of the locale ("1.000" where the locale
// groups with "."). Throws PlatformError "'<text>' is not a valid floating point value"
// (a NUL byte of the text shows as "?").
double LocaleStrToFloat(WindowServices& platform, const std::string& text);

}  // namespace kvorn
