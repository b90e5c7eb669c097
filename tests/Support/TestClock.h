// Test helper for the clock: instants given as local calendar times, for
// kvt::SetFixedClock and for the times that tests expect.
#pragma once

#include "Platform/Clock.h"

namespace kvt_test {

// The instant of a local calendar time in the C library's time zone (daylight
// saving by the zone's rules, fields out of range normalised as mktime does)
// plus ms milliseconds. Throws std::invalid_argument when the time cannot be
// represented.
kvt::Clock::time_point LocalTimePoint(int year, int month, int day, int hour, int minute,
                                      int second, int ms = 0);

}  // namespace kvt_test
