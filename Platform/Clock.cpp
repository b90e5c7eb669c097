/*
 * Gives the current time and splits time points into calendar fields. A fixed time wins over the
 * offset, which is kept meanwhile and applies again once the fixed time is cleared. One mutex
 * guards all three settings; the conversions read none of them and work on the time point they are
 * given.
 */
#include "Platform/Clock.h"

#include <ctime>
#include <mutex>

namespace kvt {

namespace {
std::mutex g_mutex;
bool g_bFixed = false;
Clock::time_point g_fixed;
std::chrono::milliseconds g_offset{0};

SysTime FromTm(const std::tm &tm, Clock::time_point tp) {
    SysTime st;
    st.iYear = tm.tm_year + 1900;
    st.iMonth = tm.tm_mon + 1;
    st.iDayOfWeek = tm.tm_wday;
    st.iDay = tm.tm_mday;
    st.iHour = tm.tm_hour;
    st.iMinute = tm.tm_min;
    st.iSecond = tm.tm_sec;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(tp.time_since_epoch()) % 1000;
    // The remainder keeps the sign of the count: one millisecond before the epoch gives -1, stored
    // as 999, which fits the second 23:59:59 UTC that ToTimeT rounds down to.
    st.iMilliseconds = static_cast<int>(ms.count() < 0 ? ms.count() + 1000 : ms.count());
    return st;
}

std::time_t ToTimeT(Clock::time_point tp) {
    // Round towards minus infinity so that the milliseconds stay in 0..999.
    auto s = std::chrono::floor<std::chrono::seconds>(tp.time_since_epoch());
    return static_cast<std::time_t>(s.count());
}
}  // namespace

Clock::time_point ClockNow() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_bFixed) return g_fixed;
    return Clock::now() + g_offset;
}

void SetFixedClock(Clock::time_point tp) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_bFixed = true;
    g_fixed = tp;
}

void ClearFixedClock() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_bFixed = false;
}

void SetClockOffset(std::chrono::milliseconds offset) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_offset = offset;
}

std::chrono::milliseconds GetClockOffset() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_offset;
}

SysTime ToLocalSysTime(Clock::time_point tp) {
    std::time_t t = ToTimeT(tp);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return FromTm(tm, tp);
}

SysTime ToUtcSysTime(Clock::time_point tp) {
    std::time_t t = ToTimeT(tp);
    std::tm tm{};
#ifdef _WIN32
    gmtime_s(&tm, &t);
#else
    gmtime_r(&t, &tm);
#endif
    return FromTm(tm, tp);
}

}  // namespace kvt
