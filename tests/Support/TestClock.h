// Test helpers for the clock and the time zone: instants given as local or UTC
// calendar times, for kvt::SetFixedClock and for the times that tests expect; the
// C library's time zone; date-time values from their numbers.
#pragma once

#include "Core/Time/KVTDateTime.h"
#include "Platform/Clock.h"

namespace kvt_test {

// The instant of a local calendar time in the C library's time zone (daylight
// saving by the zone's rules, fields out of range normalised as mktime does)
// plus ms milliseconds. Throws std::invalid_argument when the time cannot be
// represented.
kvt::Clock::time_point LocalTimePoint(int year, int month, int day, int hour, int minute,
                                      int second, int ms = 0);

// Fixes the clock (kvt::SetFixedClock) at a UTC calendar time plus ms milliseconds.
void FixUtc(int year, int month, int day, int hour, int minute, int second, int ms = 0);

// Makes tz (a zone name such as "Europe/Berlin" or a POSIX TZ text) the C
// library's time zone: sets TZ and calls tzset.
void SetZone(const char *tz);

// The date-time value of date yyyymmdd and time hhmmss (CKVTDateTime::SetDT).
CKVTDateTime MakeDT(int date, int time);

}  // namespace kvt_test
