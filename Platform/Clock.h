// The one clock the system reads "now" from, in place of the Windows local and
// system time calls. Tests fix it; the time synchronisation moves it by an offset.
#pragma once

#include <chrono>
#include <cstdint>

namespace kvt {

using Clock = std::chrono::system_clock;

// Broken-down time as the Windows SYSTEMTIME gives it (month 1..12, day of week
// 0 = Sunday, milliseconds 0..999).
struct SysTime {
    int iYear = 0;
    int iMonth = 0;
    int iDayOfWeek = 0;
    int iDay = 0;
    int iHour = 0;
    int iMinute = 0;
    int iSecond = 0;
    int iMilliseconds = 0;
};

// Now: the fixed time when one is set, else the machine's clock plus the offset.
Clock::time_point ClockNow();

// Fixes "now" at tp until ClearFixedClock (tests).
void SetFixedClock(Clock::time_point tp);
void ClearFixedClock();

// Moves "now" by offset relative to the machine's clock (time synchronisation).
void SetClockOffset(std::chrono::milliseconds offset);
std::chrono::milliseconds GetClockOffset();

// tp in the local time zone of the C library, and in UTC.
SysTime ToLocalSysTime(Clock::time_point tp);
SysTime ToUtcSysTime(Clock::time_point tp);

// Local and UTC "now".
inline SysTime LocalTimeNow() { return ToLocalSysTime(ClockNow()); }
inline SysTime UtcTimeNow() { return ToUtcSysTime(ClockNow()); }

}  // namespace kvt
