// CKVTDateTime: state, comparison, setters from numbers, structures and files, the
// number forms, day and second arithmetic, and UTC and US Eastern time.
#include "Core/Time/KVTDateTime.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "Core/System/FileUtil.h"
#include "Core/System/Log.h"
#include "Platform/Ascii.h"
#include "Core/Text/NumberC.h"
#include "Core/Time/EasternTime.h"
#include "Platform/FileSystem.h"

namespace {

constexpr int kMinYear = 1900;
constexpr int kMaxYear = 1900 + 255;

bool IsStorableYear(std::int64_t year) {
    return year >= kMinYear && year <= kMaxYear;
}

// Unix times of 1900-01-01 00:00:00 and 2155-12-31 23:59:59 UTC.
constexpr std::int64_t kFirstUnixSec = -2208988800LL;
constexpr std::int64_t kLastUnixSec = 5869583999LL;

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DayNumber(int year, int month, int day) {
    return UtcToUnixSeconds(year, month, day, 0, 0, 0) / 86400;
}

}  // namespace

int DaysInYear(int year) {
    return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 366 : 365;
}

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && DaysInYear(year) == 366) return 29;
    return kDays[month - 1];
}

// ---- State and comparison ----

int CKVTDateTime::IsEmpty() const {
    return (m_nYear | m_nMonth | m_nDay | m_nHour | m_nMinute | m_nSecond) == 0 ? 1 : 0;
}

int CKVTDateTime::IsValid() const {
    if (m_nMonth < 1 || m_nMonth > 12) return 0;
    if (m_nDay < 1 || m_nDay > DayMonth(GetYear(), m_nMonth)) return 0;
    return m_nHour <= 23 && m_nMinute < 60 && m_nSecond < 60 ? 1 : 0;
}

int CKVTDateTime::Compare(const CKVTDateTime *other, int depth) const {
    CKVTDateTime now;
    if (!other) {
        now.SetNow();
        other = &now;
    }
    const unsigned char a[6] = {m_nYear, m_nMonth, m_nDay, m_nHour, m_nMinute, m_nSecond};
    const unsigned char b[6] = {other->m_nYear, other->m_nMonth,  other->m_nDay,
                                other->m_nHour, other->m_nMinute, other->m_nSecond};
    int n = depth >= 1 && depth <= 5 ? depth : 6;
    for (int i = 0; i < n; ++i) {
        if (a[i] < b[i]) return -1;
        if (a[i] > b[i]) return 1;
    }
    return 0;
}

int CKVTDateTime::SameDate(const CKVTDateTime &other) const {
    if (m_nDay != other.m_nDay) return 3;
    if (m_nMonth != other.m_nMonth) return 2;
    if (m_nYear != other.m_nYear) return 1;
    return 0;
}

int CKVTDateTime::IsDTRange(const CKVTDateTime *from, const CKVTDateTime *to) const {
    if (!IsValid()) return 0;
    if (from && from->m_nMonth != 0 && Compare(from, 6) < 0) return 0;
    if (to && to->m_nMonth != 0 && Compare(to, 6) > 0) return 0;
    return 1;
}

int CKVTDateTime::IsDTRange(std::int64_t from, std::int64_t to) const {
    if (!IsValid()) return 0;
    std::int64_t dt = GetDT();
    return dt < from || dt > to ? 0 : 1;
}

int CKVTDateTime::IsHoliday(int, const char *) const {
    return 0;
}

int CKVTDateTime::IsDate(std::int64_t date) {
    return date >= 19000101 && date <= 29991231 ? 1 : 0;
}

int CKVTDateTime::IsTime(std::int64_t time) {
    return time >= 0 && time < 240001 ? 1 : 0;
}

// ---- Setters from numbers and structures ----

int CKVTDateTime::SetDT(int date, int time) {
    if (!IsTime(time)) {
        LogTrace("DateTime", 0, "Invalid Time: %d", time);
        return kBadTime;
    }
    m_nHour = static_cast<unsigned char>(time / 10000);
    m_nMinute = static_cast<unsigned char>(time / 100 % 100);
    m_nSecond = static_cast<unsigned char>(time % 100);
    // The year byte holds 1900..2155; a later date number is refused rather than
    // stored modulo 256 as another year.
    if (!IsDate(date) || !IsStorableYear(date / 10000)) {
        LogTrace("DateTime", 0, "Invalid Date: %d", date);
        return kBadDate;
    }
    m_nYear = static_cast<unsigned char>(date / 10000 - 1900);
    m_nMonth = static_cast<unsigned char>(date / 100 % 100);
    m_nDay = static_cast<unsigned char>(date % 100);
    return 0;
}

int CKVTDateTime::SetDate(int year, int month, int day) {
    if (year < 100) year += 2000;
    // A month or day beyond its byte would wrap into another, valid-looking date.
    if (!IsStorableYear(year) || month < 0 || month > 255 || day < 0 || day > 255) return kBadDate;
    m_nYear = static_cast<unsigned char>(year - 1900);
    m_nMonth = static_cast<unsigned char>(month);
    m_nDay = static_cast<unsigned char>(day);
    return IsValid() ? 0 : -1;
}

int CKVTDateTime::SetDate(int date) {
    return SetDT(date, GetTime());
}

int CKVTDateTime::SetTimeSec(int seconds) {
    m_nHour = static_cast<unsigned char>(seconds / 3600);
    m_nMinute = static_cast<unsigned char>(seconds / 60 % 60);
    m_nSecond = static_cast<unsigned char>(seconds % 60);
    return 0;
}

int CKVTDateTime::SetTime(unsigned char hour, unsigned char minute, unsigned char second) {
    m_nHour = hour;
    m_nMinute = minute;
    m_nSecond = second;
    return 0;
}

int CKVTDateTime::SetTimeHMS(int number) {
    int hour = number / 10000;
    int minute = number / 100 % 100;
    int second = number % 100;
    m_nHour = static_cast<unsigned char>(hour);
    m_nMinute = static_cast<unsigned char>(minute);
    m_nSecond = static_cast<unsigned char>(second);
    if (hour > 24) return -1;
    if (minute > 59) return -2;
    if (second > 59) return -3;
    if (hour == 24 && (minute != 0 || second != 0)) return -4;
    return 0;
}

int CKVTDateTime::SetDT(const kvt::SysTime &st) {
    if (!IsStorableYear(st.iYear)) return -1;
    m_nYear = static_cast<unsigned char>(st.iYear - 1900);
    m_nMonth = static_cast<unsigned char>(st.iMonth);
    m_nDay = static_cast<unsigned char>(st.iDay);
    m_nHour = static_cast<unsigned char>(st.iHour);
    m_nMinute = static_cast<unsigned char>(st.iMinute);
    m_nSecond = static_cast<unsigned char>(st.iSecond);
    return IsValid() ? 0 : -1;
}

int CKVTDateTime::SetDT(kvt::Clock::time_point tFile) {
    return SetDT(kvt::ToLocalSysTime(tFile));
}

int CKVTDateTime::SetDTUnix(std::int64_t seconds) {
    // Local time lies within a day of UTC, so an instant outside these bounds is
    // outside the years the value holds; the bounds also keep the nanosecond time
    // point below from overflowing.
    if (seconds < kFirstUnixSec - 86400 || seconds > kLastUnixSec + 86400) return -1;
    kvt::Clock::time_point tp{std::chrono::seconds(seconds)};
    return SetDT(kvt::ToLocalSysTime(tp));
}

int CKVTDateTime::SetDTJul(int julian) {
    SetNow();
    SetTime(0, 0, 0);
    std::int64_t diff = static_cast<std::int64_t>(julian) - GetJulian();
    int days = static_cast<int>(diff > INT_MAX ? INT_MAX : (diff < INT_MIN ? INT_MIN : diff));
    ShiftDate(days);
    return days;
}

int CKVTDateTime::SetDTJul(const char *text) {
    return SetDTJul(text ? ParseIntC(text) : 0);
}

int CKVTDateTime::SetDTFloat(double oleDate) {
    Reset();
    double whole = std::trunc(oleDate);
    // OLE day 2 is 1900-01-01, the first day the value holds.
    if (!(whole >= 2.0 && whole < 1e7)) return -1;
    int julian = static_cast<int>(whole) + 2415019;
    SetDTJul(julian);
    if (GetJulian() != julian) {
        Reset();
        return -1;
    }
    // A fraction that rounds up to a whole day gives the next midnight.
    ShiftTime(static_cast<int>((oleDate - whole) * 86400 + 0.5));
    return IsValid() ? 0 : -1;
}

int CKVTDateTime::SetDT64(const char *text) {
    long long number = text ? std::strtoll(text, nullptr, 10) : 0;
    long long date = number / 1000000;
    if (date <= 0) {
        Reset();
        return -1;
    }
    return SetDT(static_cast<int>(date > INT_MAX ? INT_MAX : date),
                 static_cast<int>(number % 1000000));
}

void CKVTDateTime::SetNow() {
    SetDT(kvt::LocalTimeNow());
}

int CKVTDateTime::SetDTFile(const char *path, char letter) {
    Reset();
    letter = kvt::ToUpperA(letter);
    // Through whole seconds: a file time beyond 2262 has no nanosecond time point.
    if (letter == 'S') {
        std::int64_t seconds = FileModTime(path);
        if (seconds < 0) return -1;
        return SetDTUnix(seconds) == 0 ? 0 : -2;
    }
    if (letter != 'A' && letter != 'C' && letter != 'M') return 0;
    kvt::FileInfo info;
    if (!path || kvt::GetFileInfo(path, &info) != 0) return -1;
    std::int64_t seconds = info.nModSeconds;
    if (letter == 'A') {
        seconds = info.nAccessSeconds;
    } else if (letter == 'C') {
        if (!info.bHasBirth) return -2;
        seconds = info.nCreatedSeconds;
    }
    return SetDTUnix(seconds) == 0 ? 0 : -2;
}

// ---- Number forms ----

int CKVTDateTime::GetDate(int mode) const {
    // 24:00:00 closes its own date, so the date stands.
    bool bValid =
        IsValid() || (m_nHour == 24 && m_nMinute == 0 && m_nSecond == 0 && m_nMonth >= 1 &&
                      m_nMonth <= 12 && m_nDay >= 1 && m_nDay <= DayMonth(GetYear(), m_nMonth));
    int monthDay = m_nMonth * 100 + m_nDay;
    if (mode == 1) return bValid ? m_nYear * 10000 + monthDay : 0;
    if (mode == -1) return m_nYear * 10000 + monthDay;
    if (mode < 0) return GetYear() * 10000 + monthDay;
    return bValid ? GetYear() * 10000 + monthDay : 0;
}

std::int64_t CKVTDateTime::GetDT() const {
    int date = GetDate(0);
    if (date == 0) return GetTime();
    return static_cast<std::int64_t>(date) * 1000000 + GetTime();
}

namespace {
// Days before each month with February at 29 days.
const int kSeqMonthStart[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
}  // namespace

int CKVTDateTime::GetSeqNbr() const {
    int before = m_nMonth >= 1 && m_nMonth <= 12 ? kSeqMonthStart[m_nMonth - 1] : 0;
    return m_nYear * 370 + before + m_nDay;
}

int CKVTDateTime::SetDTFromSeq(int n) {
    int year = n / 370 + 1900;
    int r = n % 370;
    int month = 12;
    int day = r - 366;
    if (r <= 366) {
        month = 1;
        while (month < 12 && kSeqMonthStart[month] < r) ++month;
        day = r - kSeqMonthStart[month - 1];
    }
    return SetDate(year, month, day);
}

float CKVTDateTime::GetDateFloat() const {
    return static_cast<float>(m_nYear * 1000 + m_nMonth * 31 + m_nDay) +
           static_cast<float>(GetTimeSec()) / 86400.0f;
}

std::int64_t CKVTDateTime::GetIntervalIdx(int interval, int offset) const {
    if (interval < 1) interval = 1;
    std::int64_t sec = static_cast<std::int64_t>(GetTimeSec()) + offset;
    std::int64_t slot = sec / interval;
    if (sec % interval != 0 && sec < 0) --slot;
    return static_cast<std::int64_t>(m_nYear % 100) * 100000000 +
           static_cast<std::int64_t>(m_nMonth) * 1000000 + m_nDay * 10000 + slot;
}

int CKVTDateTime::GetJulian() const {
    int y = GetYear();
    int m = m_nMonth;
    int d = m_nDay;
    if (m == 1 || m == 2) {
        y -= 1;
        m += 12;
    }
    int b = 0;
    if (y * 10000 + m * 100 + d >= 15821015) b = 2 - y / 100 + y / 400;
    return static_cast<int>(30.6001 * (m + 1)) + static_cast<int>(365.25 * y) + d + 1720995 + b;
}

void CKVTDateTime::GetSYSTEMTIME(kvt::SysTime *st) const {
    st->iYear = GetYear();
    st->iMonth = m_nMonth;
    st->iDay = m_nDay;
    st->iHour = m_nHour;
    st->iMinute = m_nMinute;
    st->iSecond = m_nSecond;
    st->iDayOfWeek = GetWeekDay(0);
    st->iMilliseconds = 0;
}

// ---- Day and second arithmetic ----

void CKVTDateTime::ShiftDate(int days) {
    for (; days > 0; --days) {
        if (m_nDay >= DayMonth(GetYear(), m_nMonth)) {
            if (m_nMonth >= 12) {
                if (m_nYear == 255) return;
                ++m_nYear;
                m_nMonth = 1;
            } else {
                ++m_nMonth;
            }
            m_nDay = 1;
        } else {
            ++m_nDay;
        }
    }
    for (; days < 0; ++days) {
        if (m_nDay <= 1) {
            if (m_nMonth <= 1) {
                if (m_nYear == 0) return;
                --m_nYear;
                m_nMonth = 12;
            } else {
                --m_nMonth;
            }
            m_nDay = static_cast<unsigned char>(DayMonth(GetYear(), m_nMonth));
        } else {
            --m_nDay;
        }
    }
}

void CKVTDateTime::ShiftDate(double days) {
    if (std::isnan(days)) return;
    double whole = std::trunc(days);
    if (whole > INT_MAX) whole = INT_MAX;
    if (whole < INT_MIN) whole = INT_MIN;
    ShiftDate(static_cast<int>(whole));
    // An infinite shift has no fraction; the whole days took the date to its end.
    if (std::isinf(days)) return;
    float x = static_cast<float>(days - std::trunc(days)) * 86400.0f;
    int seconds = static_cast<int>(x > 0 ? x + 0.51f : x - 0.51f);
    ShiftTime(seconds);
}

void CKVTDateTime::ShiftTime(std::int64_t seconds) {
    // Whole days and the rest apart, so that no sum leaves the 64-bit range.
    std::int64_t days = seconds / 86400;
    std::int64_t s = GetTimeSec() + seconds % 86400;
    if (s < 0) {
        s += 86400;
        --days;
    } else if (s >= 86400) {
        s -= 86400;
        ++days;
    }
    if (IsValid()) {
        // A shift past the first or last second the value holds stops there.
        std::int64_t target = DayNumber(GetYear(), m_nMonth, m_nDay) + days;
        if (target < DayNumber(kMinYear, 1, 1)) {
            SetDate(kMinYear, 1, 1);
            SetTime(0, 0, 0);
            return;
        }
        if (target > DayNumber(kMaxYear, 12, 31)) {
            SetDate(kMaxYear, 12, 31);
            SetTime(23, 59, 59);
            return;
        }
    }
    SetTimeSec(static_cast<int>(s));
    if (days > INT_MAX) days = INT_MAX;
    if (days < INT_MIN) days = INT_MIN;
    if (days != 0) ShiftDate(static_cast<int>(days));
}

// ---- UTC and US Eastern time ----

void CKVTDateTime::SetNowGMT() {
    SetDT(kvt::UtcTimeNow());
}

namespace {

// Sets dt to US Eastern time at instant tp.
void SetEasternAt(CKVTDateTime &dt, kvt::Clock::time_point tp) {
    dt.SetDT(kvt::ToUtcSysTime(tp));
    auto seconds = std::chrono::floor<std::chrono::seconds>(tp.time_since_epoch()).count();
    dt.ShiftTime(GetEasternOffsetAt(static_cast<std::int64_t>(seconds)));
}

}  // namespace

void CKVTDateTime::SetNowEST() {
    SetEasternAt(*this, kvt::ClockNow());
}

int CKVTDateTime::GetESTOffsetSec() {
    kvt::Clock::time_point now = kvt::ClockNow();
    CKVTDateTime local;
    local.SetDT(kvt::ToLocalSysTime(now));
    CKVTDateTime eastern;
    SetEasternAt(eastern, now);
    return local.GetDiffSec(&eastern);
}

int CKVTDateTime::AdjToLocal() {
    if (!IsValid()) return -1;
    std::int64_t seconds =
        UtcToUnixSeconds(GetYear(), m_nMonth, m_nDay, m_nHour, m_nMinute, m_nSecond);
    kvt::Clock::time_point tp{std::chrono::seconds(seconds)};
    // SetDT leaves the value as it was when the local year is not 1900..2155.
    return SetDT(kvt::ToLocalSysTime(tp)) == 0 ? 0 : -1;
}
