#pragma once
#include <ctime>
#include <string>

namespace kvorn {

// The date-and-time text of the program: the local date in short form, a blank and the
// time in long form; the time and its blank are left out at exactly midnight.
// This is its form in the C locale, "dd.mm.yyyy h:mm:ss"; the window and kvorn-calc write it
// in the user's formats (user_locale/user_locale.h) and fall back on this one.
std::string DateTimeText(const std::tm& local);
// DateTimeText of the current local time.
std::string CurrentDateTimeText();

}  // namespace kvorn
