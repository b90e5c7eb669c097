#include "Core/Time/EasternTime.h"

#include <chrono>

#include "Platform/Clock.h"

namespace {

constexpr int kEst = -5 * 3600;
constexpr int kEdt = -4 * 3600;

// Floor division for the calendar arithmetic below.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days from 1970-01-01 to year-month-day of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    y -= m <= 2;
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Civil year of a day count from 1970-01-01.
std::int64_t YearFromDays(std::int64_t z) {
    z += 719468;
    std::int64_t era = FloorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return yoe + era * 400 + (m <= 2);
}

// Week day of a day count from 1970-01-01 (a Thursday), Sunday 0.
int WeekDay(std::int64_t days) {
    return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

// Day count of the n-th Sunday (n 1..5) of month, or of the last one for n 0.
std::int64_t NthSunday(std::int64_t year, int month, int n) {
    if (n == 0) {
        int nextMonth = month == 12 ? 1 : month + 1;
        std::int64_t nextYear = month == 12 ? year + 1 : year;
        std::int64_t last = DaysFromCivil(nextYear, nextMonth, 1) - 1;
        return last - WeekDay(last);
    }
    std::int64_t first = DaysFromCivil(year, month, 1);
    return first + (7 - WeekDay(first)) % 7 + 7 * (n - 1);
}

}  // namespace

std::int64_t UtcToUnixSeconds(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t months = static_cast<std::int64_t>(month) - 1;
    std::int64_t y = year + FloorDiv(months, 12);
    int m = static_cast<int>(months - FloorDiv(months, 12) * 12) + 1;
    return (DaysFromCivil(y, m, 1) + day - 1) * 86400 + static_cast<std::int64_t>(hour) * 3600 +
           static_cast<std::int64_t>(minute) * 60 + second;
}

int IsEasternDaylightTime(std::int64_t utcSeconds) {
    // Far beyond any calendar in use (about 280 000 years) the rules stay those of
    // the nearest instant kept, so that the arithmetic below cannot overflow.
    constexpr std::int64_t kFar = std::int64_t{1} << 43;
    if (utcSeconds > kFar) utcSeconds = kFar;
    if (utcSeconds < -kFar) utcSeconds = -kFar;
    // The Eastern calendar year: standard time is in force around every new year,
    // so the year of UTC - 5 hours decides.
    std::int64_t year = YearFromDays(FloorDiv(utcSeconds + kEst, 86400));
    std::int64_t startDay, endDay;
    if (year >= 2007) {
        startDay = NthSunday(year, 3, 2);
        endDay = NthSunday(year, 11, 1);
    } else {
        startDay = NthSunday(year, 4, 1);
        endDay = NthSunday(year, 10, 0);
    }
    // 2:00 EST is 07:00 UTC; 2:00 EDT is 06:00 UTC.
    std::int64_t start = startDay * 86400 + 7 * 3600;
    std::int64_t end = endDay * 86400 + 6 * 3600;
    return utcSeconds >= start && utcSeconds < end ? 1 : 0;
}

int GetEasternOffsetAt(std::int64_t utcSeconds) {
    return IsEasternDaylightTime(utcSeconds) ? kEdt : kEst;
}

int GetEasternOffsetAt(int year, int month, int day, int hour, int minute, int second) {
    return GetEasternOffsetAt(UtcToUnixSeconds(year, month, day, hour, minute, second));
}

int GetEasternOffset() {
    auto s = std::chrono::floor<std::chrono::seconds>(kvt::ClockNow().time_since_epoch());
    return GetEasternOffsetAt(static_cast<std::int64_t>(s.count()));
}
