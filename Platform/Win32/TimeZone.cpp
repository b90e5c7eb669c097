// Local time conversion and the short-date format on Windows.
#include "Platform/TimeZone.h"

#include <ctime>

namespace kvt {

bool LocalTimeToUnix(int year, int month, int day, int hour, int minute, int second,
                     std::int64_t *out) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    tm.tm_wday = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1) && tm.tm_wday < 0) return false;
    *out = static_cast<std::int64_t>(t);
    return true;
}

std::string ShortDateFormat() {
    // The C locale's date format, as on the other systems.
    return "%m/%d/%y";
}

}  // namespace kvt
