/*
 * Turns calendar fields into clock instants and sets the time zone. LocalTimePoint depends on that
 * zone, so a test calls SetZone first.
 */
#include "tests/Support/TestClock.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "Core/Time/EasternTime.h"
#include "Platform/TimeZone.h"

namespace kvt_test {

kvt::Clock::time_point LocalTimePoint(int year, int month, int day, int hour, int minute,
                                      int second, int ms) {
    std::int64_t nUnix = 0;
    if (!kvt::LocalTimeToUnix(year, month, day, hour, minute, second, &nUnix)) {
        throw std::invalid_argument("local time out of range");
    }
    return kvt::Clock::time_point(std::chrono::duration_cast<kvt::Clock::duration>(
        std::chrono::seconds(nUnix) + std::chrono::milliseconds(ms)));
}

void FixUtc(int year, int month, int day, int hour, int minute, int second, int ms) {
    // The conversion takes the fields as UTC, so the zone set by SetZone does not matter here.
    const std::int64_t t = UtcToUnixSeconds(year, month, day, hour, minute, second);
    kvt::SetFixedClock(kvt::Clock::time_point(std::chrono::seconds(t)) +
                       std::chrono::milliseconds(ms));
}

void SetZone(const char *tz) {
    setenv("TZ", tz, 1);
    // Makes the C library take over the new TZ value at once.
    tzset();
}

CKVTDateTime MakeDT(int date, int time) {
    CKVTDateTime dt;
    // For example, 20070305 and 140709 stand for 2007-03-05 14:07:09.
    dt.SetDT(date, time);
    return dt;
}

}  // namespace kvt_test
