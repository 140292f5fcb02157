/*
 * Formats a calendar time as day, month and year, reading the system clock in local time when the
 * current moment is wanted.
 */
#include "form/date_time.h"

#include <cstdio>

namespace kvorn {

std::string DateTimeText(const std::tm& t) {
    char buffer[64];
    // tm_mon counts from 0 and tm_year from 1900.
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", t.tm_mday, t.tm_mon + 1,
                  t.tm_year + 1900);
    std::string text = buffer;
    // At exactly 00:00:00 the date stands alone; one second later " 0:00:01" follows it, the hour
    // unpadded.
    if (t.tm_hour != 0 || t.tm_min != 0 || t.tm_sec != 0) {
        std::snprintf(buffer, sizeof buffer, " %d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
        text += buffer;
    }
    return text;
}

std::string CurrentDateTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // The reentrant form of localtime: POSIX and Windows name it differently.
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return DateTimeText(local);
}

}  // namespace kvorn
