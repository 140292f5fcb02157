#pragma once
#include <ctime>
#include <string>

namespace kvorn {

// The date-and-time text of the program: the local date in short form, a blank and the
// time in long form; the time and its blank are left out at exactly midnight.
// This form is "dd.mm.yyyy h:mm:ss", the short date and long time most players see.
std::string DateTimeText(const std::tm& local);
// DateTimeText of the current local time.
std::string CurrentDateTimeText();

}  // namespace kvorn
