// CKVTDateTime: differences, calendar shifts, week days, week, month and quarter
// starts, and the self-tests of the day numbers.
#include <climits>
#include <cstdio>
#include <string>

#include "Core/Time/KVTDateTime.h"
#include "Core/System/Log.h"
#include "Core/Text/Txt.h"
#include "Platform/FileSystem.h"
#include "Platform/TimeZone.h"

namespace {

// Saturates instead of wrapping: INT_MAX seconds is about 68 years, less than the span of years
// the value holds.
int ClampToInt(std::int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// The other value of a difference: now when it is null or empty.
CKVTDateTime OtherOrNow(const CKVTDateTime *other) {
    // The result is a copy, so a caller's own value is never changed by the substitution.
    CKVTDateTime o;
    if (!other || other->IsEmpty())
        o.SetNow();
    else
        o = *other;
    return o;
}

// 1 when month and day form a date (the time of day is not looked at).
bool IsDateValid(const CKVTDateTime &dt) {
    // The month test comes first, so DayMonth is asked only about months 1 to 12.
    return dt.m_nMonth >= 1 && dt.m_nMonth <= 12 && dt.m_nDay >= 1 &&
           dt.m_nDay <= CKVTDateTime::DayMonth(dt.GetYear(), dt.m_nMonth);
}

// Seconds from a to b as local calendar times of the machine's zone; the plain
// calendar difference when the zone cannot place one of them.
std::int64_t SpanSeconds(const CKVTDateTime &a, const CKVTDateTime &b) {
    // Going through Unix time counts zone changes: a local day on which the clock moves an hour
    // lasts 23 or 25 hours here, not 24.
    std::int64_t ta = 0, tb = 0;
    if (kvt::LocalTimeToUnix(a.GetYear(), a.m_nMonth, a.m_nDay, a.m_nHour, a.m_nMinute, a.m_nSecond,
                             &ta) &&
        kvt::LocalTimeToUnix(b.GetYear(), b.m_nMonth, b.m_nDay, b.m_nHour, b.m_nMinute, b.m_nSecond,
                             &tb))
        return tb - ta;
    return a.GetDiffSecBig(&b);
}

void SetFirstDay1900(CKVTDateTime &dt) {
    dt.Reset();
    dt.SetDate(1900, 1, 1);
}

}  // namespace

// ---- Differences ----

std::int64_t CKVTDateTime::GetDiffSecBig(const CKVTDateTime *other) const {
    // Other minus this, so positive when other is later. From 10 January 23:00 to 11 January
    // 01:00: 1 * 86400 + 3600 - 82800 = 7200.
    CKVTDateTime o = OtherOrNow(other);
    if (Compare(&o, 6) == 0) return 0;
    return static_cast<std::int64_t>(o.GetJulian() - GetJulian()) * 86400 + o.GetTimeSec() -
           GetTimeSec();
}

int CKVTDateTime::GetDiffSec(const CKVTDateTime *other) const {
    return ClampToInt(GetDiffSecBig(other));
}

// The division is done in double, but the float result is coarse for long spans: near 40000 days
// it moves in steps of 1/256 day, over five minutes.
float CKVTDateTime::GetDiffDays(const CKVTDateTime *other) const {
    return static_cast<float>(static_cast<double>(GetDiffSecBig(other)) / 86400);
}

int CKVTDateTime::GetDiffSecSpan(const CKVTDateTime *other) const {
    return ClampToInt(SpanSeconds(*this, OtherOrNow(other)));
}

// Writes to both values: an invalid start and an other with a zero date become 1 January 1900,
// 00:00:00. That happens before OtherOrNow, so a zero date does not turn into now; a null other
// still does.
float CKVTDateTime::GetDiffDaysSpan(CKVTDateTime *other) {
    if (!IsValid()) SetFirstDay1900(*this);
    if (other && other->m_nYear == 0 && other->m_nMonth == 0 && other->m_nDay == 0)
        SetFirstDay1900(*other);
    return static_cast<float>(static_cast<double>(SpanSeconds(*this, OtherOrNow(other))) / 86400);
}

// The sign is the reverse of GetDiffSecBig: positive when this date is later than other. A copy of
// other is moved month by month towards this date, and the remainder becomes a fraction of a
// month.
float CKVTDateTime::GetDiffMonth(const CKVTDateTime *other) const {
    CKVTDateTime copy;
    if (other)
        copy = *other;
    else
        copy.SetNow();
    int c = Compare(&copy, 3);
    if (c == 0) return 0;
    // Enough steps for the whole range of years the value holds.
    const int kMaxSteps = 256 * 12 + 2;
    int count = 0;
    if (c > 0) {
        for (int i = 0; i < kMaxSteps && Compare(&copy, 3) > 0; ++i) {
            copy.ShiftMonth(1);
            ++count;
        }
        if (Compare(&copy, 3) == 0) return static_cast<float>(count);
        // The loop went one month too far, so step back. 1 January to 15 March 2021: the copy
        // reaches 1 April with count 3, returns to 1 March with 2, and GetDiffDays gives -14, so
        // the result is 2 + 14/31, about 2.45.
        copy.ShiftMonth(-1);
        --count;
        int n = DayMonth(copy.GetYear(), copy.m_nMonth);
        if (n == 0) return static_cast<float>(count);
        return static_cast<float>(count) - GetDiffDays(&copy) / static_cast<float>(n);
    }
    for (int i = 0; i < kMaxSteps && Compare(&copy, 3) < 0; ++i) {
        copy.ShiftMonth(-1);
        --count;
    }
    if (Compare(&copy, 3) == 0) return static_cast<float>(count);
    // The length is taken before stepping forward again, because the partial month starts in this
    // earlier month. Zero would otherwise be a divisor below.
    int n = DayMonth(copy.GetYear(), copy.m_nMonth);
    copy.ShiftMonth(1);
    ++count;
    if (n == 0) return static_cast<float>(count);
    return static_cast<float>(count) - GetDiffDays(&copy) / static_cast<float>(n);
}

float CKVTDateTime::GetDiffSecsSYS(const kvt::SysTime *a, const kvt::SysTime *b) {
    // Declared outside the if because b points to it until the end. A null b means the current UTC
    // time; a is dereferenced unconditionally.
    kvt::SysTime now;
    if (!b) {
        now = kvt::UtcTimeNow();
        b = &now;
    }
    CKVTDateTime da, db;
    da.SetDT(*a);
    db.SetDT(*b);
    double seconds = static_cast<double>(da.GetDiffSecBig(&db));
    // The second count lacks the milliseconds, so they are added here: from 10.900 to 12.100 it is
    // 2 - 0.8 = 1.2.
    return static_cast<float>(seconds - (a->iMilliseconds - b->iMilliseconds) / 1000.0);
}

// ---- Shifts ----

void CKVTDateTime::ShiftYear(int count) {
    // Summed in 64 bits so that a large count cannot overflow, then held to the byte, 1900 to
    // 2155. Month and day stay as they are.
    std::int64_t year = static_cast<std::int64_t>(m_nYear) + count;
    if (year < 0) year = 0;
    if (year > 255) year = 255;
    m_nYear = static_cast<unsigned char>(year);
}

// Upwards, the day is repaired once after all the steps, by moving forward to a valid date.
// Downwards it is repaired backwards after every step, so the next step starts from the shortened
// day. At either end of the year range the walk stops.
void CKVTDateTime::ShiftMonth(int count) {
    // Validity of the date alone: a time of 24:00:00 must not move the day.
    if (count > 0) {
        for (int i = 0; i < count; ++i) {
            if (m_nMonth >= 12) {
                if (m_nYear == 255) break;
                ++m_nYear;
                m_nMonth = 1;
            } else {
                ++m_nMonth;
            }
        }
        for (int i = 0; i < 10 && !IsDateValid(*this); ++i) ShiftDate(1);
        return;
    }
    for (int i = 0; i > count; --i) {
        if (m_nMonth <= 1) {
            if (m_nYear == 0) break;
            --m_nYear;
            m_nMonth = 12;
        } else {
            --m_nMonth;
        }
        for (int k = 0; k < 10 && !IsDateValid(*this); ++k) ShiftDate(-1);
    }
}

void CKVTDateTime::ShiftMktDate(int count) {
    // Steps day by day and counts only Monday to Friday; holidays are not considered. Friday plus
    // 1 passes Saturday and Sunday uncounted and ends on Monday. A count of 0 leaves even a
    // weekend date alone.
    int step = count > 0 ? 1 : -1;
    while (count != 0) {
        CKVTDateTime before = *this;
        ShiftDate(step);
        // The first or last day the value holds ends the walk.
        if (Compare(&before, 3) == 0) return;
        int wd = GetWeekDay(0);
        if (wd != 0 && wd != 6) count -= step;
    }
}

void CKVTDateTime::RoundToNearestSec(int step, int direction) {
    if (step <= 0) step = 1;
    // Rounds down to a multiple of step; direction 1 then adds a whole step, even to a time
    // already on a multiple. With step 300, 10:07:30 gives 10:05:00, or 10:10:00 with direction 1.
    std::int64_t s = static_cast<std::int64_t>(step) * (GetTimeSec() / step);
    if (direction == 1) s += step;
    if (s > 86400) {
        // The - 1 keeps exactly 86400 on the same day as 24:00:00. 90000 moves one day and leaves
        // 3600.
        ShiftDate(ClampToInt((s - 1) / 86400));
        s = (s - 1) % 86400 + 1;
    }
    SetTimeSec(static_cast<int>(s));
}

int CKVTDateTime::GetTimeShift(int seconds) const {
    // Gives an HHMMSS number wrapped round the day, without touching the date: 23:30:00 plus 3600
    // seconds gives 3000, which is 00:30:00. Exactly 86400 stays 240000.
    std::int64_t s = static_cast<std::int64_t>(GetTimeSec()) + seconds;
    if (s < 0)
        s = (s % 86400 + 86400) % 86400;
    else if (s > 86400)
        s %= 86400;
    return static_cast<int>(s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60);
}

int CKVTDateTime::FixDate() {
    if (IsEmpty()) {
        SetDate(1900, 1, 1);
        return 0;
    }
    // The month is brought into 1 to 12 first, since the day limit depends on it: 31 April becomes
    // 30 April.
    if (m_nMonth == 0) m_nMonth = 1;
    if (m_nMonth > 12) m_nMonth = 12;
    int days = DayMonth(GetYear(), m_nMonth);
    if (m_nDay == 0) m_nDay = 1;
    if (m_nDay > days) m_nDay = static_cast<unsigned char>(days);
    if (m_nHour > 24) SetTime(23, 59, 59);
    if (m_nMinute >= 60) m_nMinute = 59;
    if (m_nSecond >= 60) m_nSecond = 59;
    return 0;
}

// ---- Calendar queries ----

int CKVTDateTime::Jan1(int year) {
    // Week day of 1 January, 0 for Sunday. For 2024: 4 + 2024 + 506 = 2534, the century terms add
    // 1 - 3, then 3 more gives 2535, and 2535 % 7 = 1, Monday.
    int d = 4 + year + (year + 3) / 4;
    if (year > 1800) d += (year - 1601) / 400 - (year - 1701) / 100;
    if (year > 1752) d += 3;
    return (d % 7 + 7) % 7;
}

int CKVTDateTime::GetWeekDay(int mode) const {
    int year = GetYear();
    int d = Jan1(year);
    // A common year moves 1 January on by one week day and a leap year by two, so the distance
    // gives February's length.
    int feb = (Jan1(year + 1) + 7 - d) % 7 == 1 ? 28 : 29;
    const int kDays[12] = {31, feb, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Held to 12 so that the sum stays inside the table; month 0 adds no days.
    int month = m_nMonth > 12 ? 12 : m_nMonth;
    int sum = 0;
    for (int m = 1; m < month; ++m) sum += kDays[m - 1];
    d = ((d + sum + m_nDay - 1) % 7 + 7) % 7;
    if (mode == 0) return d;
    // Any mode other than 0 numbers from Monday = 0 to Sunday = 6.
    return d == 0 ? 6 : d - 1;
}

int CKVTDateTime::GetWeekStart(int mode) const {
    CKVTDateTime copy = *this;
    // The limit of seven ends the loop even where the date can step back no further.
    for (int i = 0; i < 7 && copy.GetWeekDay(mode) != 0; ++i) copy.ShiftDate(-1);
    return copy.GetDate(0);
}

int CKVTDateTime::GetQtrDate(int flag) const {
    // August: (8 - 1) / 3 * 3 + 1 = 7, so flag 0 gives 1 July and any other flag 30 September.
    int first = (m_nMonth - 1) / 3 * 3 + 1;
    if (m_nMonth < 1) first = 1;
    if (flag == 0) return GetYear() * 10000 + first * 100 + 1;
    int last = first + 2;
    return GetYear() * 10000 + last * 100 + DayMonth(GetYear(), last);
}

int CKVTDateTime::GetMonthDate() const {
    return GetYear() * 10000 + m_nMonth * 100 + 1;
}

int CKVTDateTime::GetJulianWeek(int mode) const {
    // Subtracting the week day gives the day number of the week's start, so all seven days share
    // one result and the next week is one higher.
    return (GetJulian() - GetWeekDay(mode)) / 7;
}

int CKVTDateTime::GetWeekSeq(int mode) const {
    // The week starts counted from 1 January up to this date's week start, by the
    // day of the year, so that 1900, below which no date can step, counts too.
    int month = m_nMonth > 12 ? 12 : m_nMonth;
    int dayOfYear = m_nDay;
    for (int m = 1; m < month; ++m) dayOfYear += DayMonth(GetYear(), m);
    // Days before the year's first week start belong to week 1 too. In 2024, mode 0, Sundays fall
    // on 7 and 14 January, so the 13th gives 202401 and the 14th 202402.
    int weekStart = dayOfYear - GetWeekDay(mode);
    int week = weekStart >= 1 ? (weekStart - 1) / 7 + 1 : 1;
    return GetYear() * 100 + week;
}

// ---- Self-tests ----

int CKVTDateTime::TestSeqNbr() {
    CKVTDateTime dt;
    dt.SetDate(1900, 1, 1);
    int errors = 0;
    int seq = 0;
    for (int i = 0; i < 81600; ++i) {
        seq = dt.GetSeqNbr();
        CKVTDateTime back;
        // Converts there and back for consecutive dates from 1900 on; the result is the number of
        // dates that fail.
        back.SetDTFromSeq(seq);
        if (back.Compare(&dt, 3) != 0 || back.GetSeqNbr() != seq) {
            ++errors;
            LogTrace("TEST", 0, "SeqNbr: %d (Seq=%d)", dt.GetDate(0), seq);
        }
        dt.ShiftDate(1);
    }
    LogTrace("TEST", 0, "SeqNbr: Last=%d Errors=%d", seq, errors);
    return errors;
}

int CKVTDateTime::TestJulian() {
    // Overwrites this object's value, which ends on 1 January 2005.
    SetDT(20020101, 0);
    std::string lines;
    int errors = 0;
    // One less than the first day number, so the first comparison passes.
    int last = GetJulian() - 1;
    CTxt name;
    char line[128];
    while (GetYear() <= 2004) {
        int julian = GetJulian();
        int wd = GetWeekDay(0);
        if (julian - last != 1) {
            ++errors;
            LogTrace("TEST", 0, "Julian: Diff=%d/%d", julian - last, GetDate(0));
        }
        if ((julian + 1) % 7 != wd) {
            ++errors;
            LogTrace("TEST", 0, "Julian: WeekDay=%d/%d", (julian + 1) % 7, wd);
        }
        GetWeekDayTxt(wd, name, 0, 0);
        if (wd != 0 && wd != 6)
            std::snprintf(line, sizeof line, "%d/%d/%d,%s,Series%d,?\r\n", m_nMonth, m_nDay,
                          GetYear(), static_cast<const char *>(name), (julian + 2) % 4 + 1);
        else
            std::snprintf(line, sizeof line, "%d/%d/%d,%s\r\n", m_nMonth, m_nDay, GetYear(),
                          static_cast<const char *>(name));
        lines += line;
        last = julian;
        ShiftDate(1);
    }
    LogTrace("TEST", 0, "Julian: Error=%d", errors);
    // A failed write returns -1 in place of the error count, which is then only in the log.
    if (kvt::WriteWholeFile("Lunar.csv", lines.data(), lines.size(), kvt::CFileWriter::kReplace,
                            kvt::ESync::kNoCommit) != 0)
        return -1;
    return errors;
}
