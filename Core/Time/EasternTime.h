// US Eastern time from the fixed US daylight-saving rules, independent of the
// machine's own time zone: EST is UTC - 5 hours, EDT UTC - 4 hours.
#pragma once

#include <cstdint>

// Daylight saving in the US East runs from 2:00 local standard time on its first
// day to 2:00 local daylight time on its last: from 2007 on, the second Sunday of
// March to the first Sunday of November; before 2007, the first Sunday of April to
// the last Sunday of October.

// Seconds since 1970-01-01 00:00:00 UTC of the UTC calendar time given; fields
// outside their ranges count on (month 13 is January of the next year and so on).
std::int64_t UtcToUnixSeconds(int year, int month, int day, int hour, int minute, int second);

// 1 when US Eastern daylight-saving time is in force at Unix time utcSeconds, else 0.
int IsEasternDaylightTime(std::int64_t utcSeconds);

// The seconds to add to UTC for US Eastern time at Unix time utcSeconds: -14400 in
// daylight-saving time, else -18000.
int GetEasternOffsetAt(std::int64_t utcSeconds);

// GetEasternOffsetAt for the UTC calendar time given.
int GetEasternOffsetAt(int year, int month, int day, int hour, int minute, int second);

// GetEasternOffsetAt for now (the clock of Platform/Clock.h).
int GetEasternOffset();
