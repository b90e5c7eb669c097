// CKVTDateTime: the system's local date and time of day in six bytes, with its
// setters (numbers, system and file times, Unix, Julian and OLE days, texts), the
// date and time numbers, text forms, calendar arithmetic and US Eastern time.
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Clock.h"

class CTxt;

// Days of year (366 in a leap year of the Gregorian rules, else 365).
int DaysInYear(int year);
// Days of month 1..12 of year; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Date text to a date number (YYYYMMDD). Accepts a date number of 18000000..29991231
// as it stands, year-month-day with '-', YYYYMMDD or YYMMDD, and month/day[/year].
// Two-digit years below 70 are 20yy, 70..99 19yy. Result: the date number; -1 bad
// year (or not a number); -2 bad month; -3 bad day (the last two for the '-' and '/'
// forms only).
int ParseDateText(const char *text);
// Time text to a time number (HHMMSS). Without two ':'-separated fields the leading
// integer is read as H, HHMM or HHMMSS; else H:MM[:SS] with "PM" anywhere adding 12
// to an hour below 12 and "AM" making hour 12 midnight. Result: the time number;
// -1 bad hour (also a negative integer); -2 bad minute; -3 bad second.
int ParseTimeText(const char *text);

// A local calendar date and time of day: year since 1900 (0..255, so 1900..2155),
// month, day, hour, minute and second, one byte each, with no zone and no storage
// of its own. The empty value has all six bytes zero and is not valid. Setters
// store what they are given and report through their result; IsValid alone decides
// validity. Date numbers are YYYYMMDD (a date when 19000101..29991231), time numbers
// HHMMSS (a time when 0..240000), date-time numbers YYYYMMDDHHMMSS in 64 bits.
// "Now" is the clock of Platform/Clock.h. One value is used by one thread at a time.
class CKVTDateTime {
  public:
    // Failure codes of the setters.
    enum { kBadDate = -1, kBadTime = -2, kNoNumber = -3 };

    // The empty value.
    CKVTDateTime() { Reset(); }

    // ---- State and comparison ----

    // Empties the value (all six bytes 0).
    void Reset() { m_nYear = m_nMonth = m_nDay = m_nHour = m_nMinute = m_nSecond = 0; }
    // Copies the six bytes of other.
    void Copy(const CKVTDateTime &other) { *this = other; }
    // 1 when all six bytes are 0, else 0.
    int IsEmpty() const;
    // 1 when any byte is not 0, else 0.
    int IsFilled() const { return IsEmpty() ? 0 : 1; }
    // 1 when month is 1..12, day 1..DayMonth, hour 0..23, minute and second 0..59.
    int IsValid() const;

    // -1, 0 or 1 at the first of year, month, day, hour, minute, second that differs;
    // depth 1..5 stops after that many fields (1 year ... 5 minute), any other depth
    // compares all six. A null other stands for the current local time.
    int Compare(const CKVTDateTime *other, int depth = 6) const;
    // 3 when the days differ, else 2 when the months differ, else 1 when the years
    // differ, else 0.
    int SameDate(const CKVTDateTime &other) const;
    // 1 when the value is valid and neither earlier than from nor later than to; a null
    // from or to, or one with month 0, sets no bound. 0 otherwise.
    int IsDTRange(const CKVTDateTime *from, const CKVTDateTime *to) const;
    // 1 when the value is valid and from <= GetDT() <= to, else 0.
    int IsDTRange(std::int64_t from, std::int64_t to) const;
    // No holiday calendar is kept: always 0.
    int IsHoliday(int iKind, const char *sCalendar) const;

    // 1 when date lies in 19000101..29991231, else 0.
    static int IsDate(std::int64_t date);
    // 1 when time lies in 0..240000 (240000 is midnight at the end of a day), else 0.
    // Minutes and seconds inside the number are not tested.
    static int IsTime(std::int64_t time);
    // DaysInYear and DaysInMonth.
    static int DayYear(int year) { return DaysInYear(year); }
    static int DayMonth(int year, int month) { return DaysInMonth(year, month); }

    // ---- Setters from numbers and structures (0 valid afterwards, -1 not, unless
    // stated otherwise) ----

    // Stores time, then date. Result: -2 when time is not a time number (logged as
    // "Invalid Time: %d", nothing stored); -1 when date is not a date number or its
    // year lies beyond 2155 (logged as "Invalid Date: %d"; the time is stored, the
    // date bytes unchanged); else 0. Month and day are not tested (2007-02-30 is
    // stored and gives 0; callers test IsValid).
    int SetDT(int date, int time);
    // Stores the date; a year below 100 is 20yy. A year outside 1900..2155, or a
    // month or day outside 0..255, gives -1 and leaves the value unchanged.
    int SetDate(int year, int month, int day);
    // SetDT(date, GetTime()).
    int SetDate(int date);
    // ParseDateText of text at midnight. -1 (value unchanged) when it does not parse,
    // else the result of SetDT.
    int SetDate(const char *text);
    // hour = seconds / 3600, minute and second from the rest; 86400 gives 24:00:00.
    // Result: 0. REQUIRES: seconds is not negative.
    int SetTimeSec(int seconds);
    // Stores the three bytes. Result: 0.
    int SetTime(unsigned char hour, unsigned char minute, unsigned char second);
    // Stores HH, MM and SS of number in every case. Result: -1 hour above 24; -2 minute
    // above 59; -3 second above 59; -4 hour 24 with minute or second not 0; else 0.
    int SetTimeHMS(int number);
    // Year, month, day, hour, minute and second of st (day of week and milliseconds
    // are ignored). A year outside 1900..2155 gives -1 with the value unchanged.
    int SetDT(const kvt::SysTime &st);
    // A file time (an instant, as the file system gives it) in local time.
    int SetDT(kvt::Clock::time_point tFile);
    // Local time of Unix time seconds (seconds since 1970-01-01 UTC). Result: 0, or
    // -1 (value unchanged) when the year lies outside 1900..2155.
    int SetDTUnix(std::int64_t seconds);
    // Today at 00:00:00 shifted by whole days to Julian day number julian. Result:
    // the number of days shifted.
    int SetDTJul(int julian);
    // SetDTJul of the decimal number in text.
    int SetDTJul(const char *text);
    // OLE date: days since 1899-12-30, the fraction being the part of the day.
    int SetDTFloat(double oleDate);
    // Signed 64-bit date-time number text: SetDT with its date and time parts; -1 and
    // the empty value when the date part is not positive.
    int SetDT64(const char *text);
    // The current local time (second resolution).
    void SetNow();
    // The time of file path in local time; letter (either case) 'A' last access, 'C'
    // creation (birth time), 'M' last write, 'S' the last write in whole seconds (a file
    // named "NUL" gives the local time of Unix time 0). The value is emptied first. Result: 0; -1
    // no such file; -2 the file system keeps no such time; any other letter gives 0 with the value
    // empty.
    int SetDTFile(const char *path, char letter);

    // ---- Setters from text (at most 1000 characters are read) ----

    // Date and time text or keyword. Empty (or blank) text: the empty value and 0.
    // "TodayEST", "LIVE" (today in US Eastern time at 00:00:00), "NowEST" (now in
    // Eastern time), "Today" (today at 00:00:00) and "Now", in any case. Otherwise a
    // date (ParseDateText) with an optional time (ParseTimeText, e.g. "10:30:00 PM"),
    // or a time alone, which stores the time of day, keeps the date and gives -1.
    // Result: 0; -1 bad date; -2 bad time; -3 the text does not start with a number.
    int SetDT(const char *text);
    // Time of day only (the date is untouched): ParseTimeText, or the keywords as in
    // SetDT; null or empty text gives 00:00:00. Result: 0; -2 bad time.
    int SetTime(const char *text);
    // -1 when SetDT(text) fails, else 0 or -1 by validity.
    int SetDTCheck(const char *text);
    // '-'-separated date: the year is field yearField (a year below 1900 is the year
    // byte itself, so 107 means 2007; 1900 and later are full years), the month field
    // 2, the day field 3 when yearField is 1, else field 1. Result: 1 valid, 0 not (a
    // year beyond the year byte, or a month or day outside 0..255, stores nothing).
    int SetDTDash(const char *text, int yearField);
    // Rewrites the date in front of text from the user's short-date order into
    // month/day/year followed by a blank and the rest of text, into out.
    // Result: the length of out.
    int SetDTConvLocalTxt(const char *text, CTxt &out);
    // SetDT of SetDTConvLocalTxt of text.
    int SetDTConvLocal(const char *text);

    // ---- Number forms ----

    // 1900 + the year byte.
    int GetYear() const { return 1900 + m_nYear; }
    // mode 0 (or any mode other than 1 that is not negative): YYYYMMDD when the date is
    // valid, else 0; mode 1: (year - 1900) * 10000 + MMDD when valid, else 0; mode -1:
    // (year - 1900) * 10000 + MMDD untested; other negative modes: YYYYMMDD untested.
    // A value at 24:00:00 counts as valid here.
    int GetDate(int mode = 0) const;
    // HHMMSS.
    int GetTime() const { return m_nHour * 10000 + m_nMinute * 100 + m_nSecond; }
    // Seconds of the day.
    int GetTimeSec() const { return m_nHour * 3600 + m_nMinute * 60 + m_nSecond; }
    // GetDate(0) * 1000000 + GetTime(): YYYYMMDDHHMMSS; an invalid value gives just
    // its time number.
    std::int64_t GetDT() const;
    // Day number with 370 numbers per year and every month at its leap-year length
    // (1900-01-01 is 1).
    int GetSeqNbr() const;
    // The date of sequence number n (time unchanged); the result of SetDate.
    int SetDTFromSeq(int n);
    // year byte * 1000 + month * 31 + day + seconds of the day / 86400: grows with the
    // date-time; not a count of days.
    float GetDateFloat() const;
    // Time slot index: (year byte mod 100) * 10^8 + month * 10^6 + day * 10^4 +
    // (seconds of the day + offset) / interval (rounded down).
    // REQUIRES: interval above 0.
    std::int64_t GetIntervalIdx(int interval, int offset) const;
    // Julian day number of the date (Gregorian from 1582-10-15); 2000-01-01 gives
    // 2451545.
    int GetJulian() const;
    // Fills *st with the fields, the day of week (Sunday 0) and milliseconds 0.
    void GetSYSTEMTIME(kvt::SysTime *st) const;

    // ---- Day and second arithmetic ----

    // Moves the date by days, one day at a time, rolling over month and year ends; the
    // time is unchanged. The date stops at 1900-01-01 and 2155-12-31.
    void ShiftDate(int days);
    // Shifts by the whole days (toward zero), then by the fraction of a day in seconds.
    void ShiftDate(double days);
    // Adds seconds to the time of day; whole days move the date.
    void ShiftTime(std::int64_t seconds);

    // ---- Static parsers and builders ----

    // Date text with month names ("05-Mar-07", "March 5", "Mar 5 2007"): fields 1-based
    // cut at sep; yearField -1 reads "<month name> <day>" of the current year. Result:
    // YYYYMMDD; 1 bad year; 2 bad month (or no month name); 3 bad day.
    static int GetDateAlpha(const char *text, int yearField, int monthField, int dayField,
                            char sep);
    // Time text: H:MM[:SS] (-1, -2, -3 for a bad hour, minute, second), decimal hours
    // ("9.5" gives 93000), or an integer as ParseTimeText reads it. Result: HHMMSS;
    // -1 also for a negative integer and for decimal hours that are not a number or
    // lie beyond 214747.
    static int GetTimeAlpha(const char *text);
    // YYYYMMDD of year (two-digit rule), month and day; 1 bad year, 2 bad month
    // (1..12), 3 bad day (1..31).
    static int GetDateMDY(int year, int month, int day);
    // HHMMSS; 4 bad hour, 5 bad minute, 6 bad second. REQUIRES: the caller has
    // validated the fields (the codes are also times).
    static int GetTimeHMS(int hour, int minute, int second);

    // ---- Text forms ----

    // Formats the value by code 0..30 into out (see the table in the .cpp). Result: the
    // length of out; -1 for a code outside 0..30, which leaves out unchanged.
    int GetTxt(CTxt &out, int code) const;
    // GetTxt into a std::string.
    int GetStr(std::string &out, int code) const;
    // Name of month 1..12 (short "Jan" when bShort is not 0, else "January");
    // "?%d" outside. Result: the length of out.
    static int GetMonthTxt(int month, CTxt &out, int bShort);
    // Name of week day day, short when bShort is not 0. day is taken mod 7 (C
    // remainder); in mode 1 it counts from Monday and becomes (n + 1) mod 7; a number
    // still negative then gives "?%d" with it. Result: the length of out.
    static int GetWeekDayTxt(int day, CTxt &out, int bShort, int mode);
    // The week day whose short name is a prefix (any case) of name: Sunday 0 in mode 0,
    // Monday 0 in mode 1; -1 when none is.
    static int GetWeekDayVal(const char *name, int mode);
    // The current local date in form 12 ("%02d/%02d/%04d"); the result is the length.
    static int GetCurrDateCTxt(CTxt &out);
    static std::string GetCurrDateStr();
    // The current local date and time in form 9.
    static int GetCurrDateTimeCTxt(CTxt &out);
    static std::string GetCurrDateTimeStr();
    // The current local time with milliseconds: "yymmdd|hh:mm:ss.mmm".
    static int GetCurrDateTimemSecCTxt(CTxt &out);
    // Duration from this value to other (null or empty: now) as "%.3f Days" (result 3),
    // "%.2f Hrs" (2), "1 Min", "%.2f Mins" or "%.0f Mins" (1), or "%02lld Secs" (0).
    int GetDurTxt(CTxt &out, const CKVTDateTime *other) const;
    // The same as "hh:mm:ss" below one day (result 1), else "%.3f Days" (result 2).
    int GetDurTxtHMS(CTxt &out, const CKVTDateTime *other) const;

    // ---- Differences (other minus this unless stated; null or empty other: now) ----

    // Seconds; held to the int range.
    int GetDiffSec(const CKVTDateTime *other) const;
    // Seconds in 64 bits.
    std::int64_t GetDiffSecBig(const CKVTDateTime *other) const;
    // GetDiffSecBig / 86400.
    float GetDiffDays(const CKVTDateTime *other) const;
    // Seconds between the two taken as local calendar times, so that a daylight-saving
    // change between them counts; held to the int range.
    int GetDiffSecSpan(const CKVTDateTime *other) const;
    // GetDiffSecSpan / 86400. First replaces, in place, an invalid this value and an
    // other whose year, month and day are all 0 by 1900-01-01 00:00:00.
    float GetDiffDaysSpan(CKVTDateTime *other);
    // Months from other to this (this minus other; positive when this is later),
    // counting whole months by ShiftMonth and the rest as a fraction of a month.
    // A null other means now; an empty other is compared as it stands.
    float GetDiffMonth(const CKVTDateTime *other) const;
    // Seconds from a to b including milliseconds; a null b is the current UTC time.
    static float GetDiffSecsSYS(const kvt::SysTime *a, const kvt::SysTime *b);

    // ---- Shifts ----

    // Adds count to the year (held to 1900..2155); the day is not adjusted.
    void ShiftYear(int count);
    // Moves by count months: forward, a day beyond the month's end rolls into the
    // next month (31 January + 1 is 1 March); backward, it falls to the month's last
    // day (31 March - 1 is the end of February).
    void ShiftMonth(int count);
    // Moves by count market days (Monday to Friday).
    void ShiftMktDate(int count);
    // Rounds the time of day down (direction 0) or up (1, always one step further) to
    // a multiple of step seconds; a step below 1 counts as 1. Rounding up past the end
    // of the day moves the date; exactly the end of the day gives 24:00:00.
    void RoundToNearestSec(int step, int direction);
    // HHMMSS of the time of day shifted by seconds, brought into the day (exactly the
    // end of the day gives 240000); the value is not changed.
    int GetTimeShift(int seconds) const;
    // Makes the value valid by clamping each field (an hour of 24 stays). Result: 0.
    int FixDate();

    // ---- Calendar queries ----

    // Week day of the date: Sunday 0 in mode 0; Monday 0 (Sunday 6) in other modes.
    int GetWeekDay(int mode) const;
    // Week day of 1 January of year, Sunday 0.
    static int Jan1(int year);
    // YYYYMMDD of the first day of the week (Sunday in mode 0, else Monday).
    int GetWeekStart(int mode) const;
    // YYYYMMDD of the first day of the quarter (flag 0) or of its last day (else).
    int GetQtrDate(int flag) const;
    // YYYYMMDD of the first day of the month.
    int GetMonthDate() const;
    // (GetJulian() - GetWeekDay(mode)) / 7: a running week count.
    int GetJulianWeek(int mode) const;
    // year * 100 + the week of the year (1 for the days before the first week start).
    int GetWeekSeq(int mode) const;

    // ---- Self-tests ----

    // Sequence numbers forth and back over 81600 days from 1900-01-01; mismatches and a
    // summary go to the log on channel "TEST". Result: the number of mismatches.
    int TestSeqNbr();
    // Writes the days of 2002 to 2004 with their week days to "Lunar.csv" in the working
    // folder and logs disagreements between GetJulian and GetWeekDay on channel "TEST".
    // Result: the number of disagreements; -1 when the file cannot be written.
    int TestJulian();

    // ---- UTC and US Eastern time ----

    // The current UTC time (second resolution).
    void SetNowGMT();
    // The current US Eastern time, by the US daylight-saving rules whatever the
    // machine's zone.
    void SetNowEST();
    // Seconds from the current local time to the current Eastern time; negative when
    // Eastern time is behind.
    static int GetESTOffsetSec();
    // Takes the value as UTC and turns it into local time. Result: 0; -1 (value
    // unchanged) when the value is not valid.
    int AdjToLocal();

    // ---- Time service and the program's clock (Core/TimeSync.h) ----

    // The free functions of Core/TimeSync.h on this value, with their contracts
    // and results: SetNowTimeEST(*this, msg, confirm) sets the value to the
    // universal time of the time page.
    int SetNowTimeEST(CTxt &msg, int confirm);
    // SetNowTimeGov(*this, msg, confirm): US Eastern time of the time page.
    int SetNowTimeGov(CTxt &msg, int confirm);
    // SetNowURL(*this): the universal time of the time page, 0 or -2.
    int SetNowURL();
    // SyncGMT(*this, msg, pAdjustSec): moves the program's clock to this value taken
    // as UTC; the value is not changed.
    int SyncGMT(CTxt &msg, float *pAdjustSec = nullptr) const;

    unsigned char m_nYear;    // year - 1900
    unsigned char m_nMonth;   // 1..12
    unsigned char m_nDay;     // 1..31
    unsigned char m_nHour;    // 0..23 (24 for the end of a day)
    unsigned char m_nMinute;  // 0..59
    unsigned char m_nSecond;  // 0..59
};

static_assert(sizeof(CKVTDateTime) == 6, "CKVTDateTime is six bytes");
