#include "Platform/TimeZone.h"

#include <langinfo.h>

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
    // mktime fills in the week day on success only; -1 alone is also a valid result
    // (one second before 1970 UTC).
    tm.tm_wday = -1;
    std::time_t t = std::mktime(&tm);
    if (tm.tm_wday < 0) return false;
    *out = static_cast<std::int64_t>(t);
    return true;
}

std::string ShortDateFormat() {
    const char *fmt = nl_langinfo(D_FMT);
    return fmt ? std::string(fmt) : std::string();
}

}  // namespace kvt
