// CKVTDateTime: date and time text parsers, setters from text, the numbered text
// forms, month and week-day names and duration texts.
#include <cctype>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "Core/System/Log.h"
#include "Core/Text/Fields.h"
#include "Core/Text/NumberC.h"
#include "Core/Text/Txt.h"
#include "Platform/Ascii.h"
#include "Core/Time/KVTDateTime.h"
#include "Platform/TimeZone.h"

namespace {

// Longest input the text setters read.
constexpr int kTextLimit = 1000;

// Indexed by month - 1, so callers must check the month first.
const char *const kMonthShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kMonthLong[12] = {"January",   "February", "March",    "April",
                                    "May",       "June",     "July",     "August",
                                    "September", "October",  "November", "December"};
// Index 0 is Sunday, matching GetWeekDay with mode 0; other numberings are converted before the
// lookup.
const char *const kDayShort[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kDayLong[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// Two-digit years of texts: below 70 is 20yy, 70..99 is 19yy.
int TwoDigitYear(int year) {
    // Negative years and years from 100 up pass through unchanged, so the callers still have to
    // check the range.
    if (year >= 0 && year < 70) return year + 2000;
    if (year >= 70 && year < 100) return year + 1900;
    return year;
}

// Copies at most kTextLimit characters of text into buf and trims blanks and TABs.
void CopyTrimmed(const char *text, char (&buf)[kTextLimit + 1]) {
    // Null counts as empty text. The buffer has one byte more than the limit, so the terminator
    // always fits.
    std::size_t n = text ? strnlen(text, kTextLimit) : 0;
    if (n) std::memcpy(buf, text, n);
    buf[n] = 0;
    StrTrimBlanks(buf);
}

// Field n of text cut at delim, trimmed, into buf.
void TrimmedField(const char *text, char delim, int n, char *buf, int size) {
    strfld(text, delim, n, n, buf, size);
    StrTrimBlanks(buf);
}

// Month 1..12 whose short name and name are prefixes of one another (any case), the
// latest in the year when several are; 0 for none and for an empty name.
int MonthByName(const char *name) {
    // An empty name is a prefix of every month and would otherwise come out as December.
    if (!name || !*name) return 0;
    // The loop does not stop at a match, which is what lets the later month win: "Ma" fits March
    // and May and gives 5.
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (CompareNoCase(name, kMonthShort[i], 0) == 0) month = i + 1;
    return month;
}

// The 12-hour clock: midnight keeps hour 0 ("00:30AM"), noon is 12 PM.
int Hour12(int hour, bool *pbPm) {
    if (hour == 24) hour = 0;
    *pbPm = hour >= 12;
    return hour > 12 ? hour - 12 : hour;
}

// Applies AM and PM written anywhere in text to an hour of a 12-hour clock.
int ApplyAmPm(const char *text, int hour) {
    // PM is looked for first and wins if both occur. 12 PM stays 12, 12 AM becomes 0, and hours
    // already past 12 are left alone.
    if (FindNoCase(text, "PM") >= 0) {
        if (hour < 12) hour += 12;
    } else if (FindNoCase(text, "AM") >= 0) {
        if (hour == 12) hour = 0;
    }
    return hour;
}

// The decimal integer at the start of text, held to the 64-bit range (strtoll
// saturates; it reads digits alike in every locale).
long long LeadingInteger(const char *text) {
    return std::strtoll(text, nullptr, 10);
}

// Digits of the integer at the start of text (after blanks and a sign), leading
// zeros included.
int LeadingDigits(const char *text) {
    // ParseIntC drops leading zeros, so the digits are counted separately for IntegerTime.
    const char *p = text;
    while (IsSpaceC(*p)) ++p;
    if (*p == '+' || *p == '-') ++p;
    int n = 0;
    while (kvt::IsDigitA(p[n])) ++n;
    return n;
}

// An integer time number v written with digits digits: H (one or two digits)
// below 24, HHMM (up to four) below 2400, else HHMMSS, so "0015" is 00:15 and
// "001500" 00:15:00; -1 (bad hour) for a negative number.
int IntegerTime(int v, int digits) {
    if (v < 0) return -1;
    // 9 becomes 90000 and 0930 becomes 93000. 45 is no hour, so it falls to the next test and
    // becomes 4500, which is 00:45:00. Minutes and seconds are not range-checked here.
    if (digits <= 2 && v < 24) return v * 10000;
    if (digits <= 4 && v < 2400) return v * 100;
    return v;
}

// H:MM[:SS] of text; -1, -2, -3 for a bad hour, minute, second.
int ColonTime(const char *text, bool bAmPm) {
    int hour = StrFldInt(text, ':', 1);
    int minute = StrFldInt(text, ':', 2);
    int second = StrFldInt(text, ':', 3);
    // The range is tested before AM or PM is applied, so 24 is refused and "22:30 PM" stays at 22.
    // "10:30 PM" gives 223000.
    if (hour < 0 || hour > 23) return -1;
    if (minute < 0 || minute > 59) return -2;
    if (second < 0 || second > 59) return -3;
    if (bAmPm) hour = ApplyAmPm(text, hour);
    return hour * 10000 + minute * 100 + second;
}

// YYYYMMDD of year, month and day; -1 bad year, -2 bad month, -3 bad day.
int CheckedDate(int year, int month, int day) {
    // The tests run from year to day because DaysInMonth needs a usable year and month.
    if (year < 1900 || year > 2999) return -1;
    if (month < 1 || month > 12) return -2;
    if (day < 1 || day > DaysInMonth(year, month)) return -3;
    return year * 10000 + month * 100 + day;
}

int CurrentLocalYear() {
    return kvt::LocalTimeNow().iYear;
}

// The general form of GetDateAlpha.
int DateAlphaFields(const char *text, int yearField, int monthField, int dayField, char sep) {
    char buf[kTextLimit + 1];
    // Errors are the positive codes 1, 2 and 3 for year, month and day. They cannot be confused
    // with a date, as the smallest one returned is 19000101.
    TrimmedField(text, sep, yearField, buf, sizeof buf);
    int year = *buf ? ParseIntC(buf) : CurrentLocalYear();
    year = TwoDigitYear(year);
    if (year < 1900 || year > 2999) return 1;
    TrimmedField(text, sep, monthField, buf, sizeof buf);
    // The first character decides between a number and a month name; an unknown name gives 0 and
    // fails the range test.
    int month = kvt::IsDigitA(*buf) ? ParseIntC(buf) : MonthByName(buf);
    if (month < 1 || month > 12) return 2;
    int day = StrFldInt(text, sep, dayField);
    if (day < 1 || day > DaysInMonth(year, month)) return 3;
    return year * 10000 + month * 100 + day;
}

// Order of day, month and year in the user's short-date format (1-based positions
// in a '/'-separated date), read once per process.
struct SDateOrder {
    // Month, day, year is the order used when the system format is empty or lacks one of the three
    // parts.
    int iDay = 2;
    int iMonth = 1;
    int iYear = 3;
};

const SDateOrder &LocalDateOrder() {
    static SDateOrder order;
    static std::once_flag once;
    // call_once lets several threads ask at the same time; a format changed later in the process
    // is not noticed.
    std::call_once(once, [] {
        const std::string fmt = kvt::ShortDateFormat();
        if (fmt.empty()) return;
        // Collected apart from order, so that an incomplete format leaves the defaults whole.
        SDateOrder found{0, 0, 0};
        int pos = 0;
        // Each recognised part moves the position on, but only the first occurrence of a part is
        // kept. "%d.%m.%Y" gives day 1, month 2, year 3.
        auto take = [&](int &slot) {
            ++pos;
            if (!slot) slot = pos;
        };
        for (std::size_t i = 0; i < fmt.size(); ++i) {
            if (fmt[i] != '%') continue;
            std::size_t j = i + 1;
            while (j < fmt.size() && std::strchr("EO-_0^#", fmt[j])) ++j;
            // A lone % at the end has no conversion letter.
            if (j >= fmt.size()) break;
            switch (fmt[j]) {
                case 'd':
                case 'e':
                    take(found.iDay);
                    break;
                case 'm':
                case 'b':
                case 'B':
                case 'h':
                    take(found.iMonth);
                    break;
                case 'y':
                case 'Y':
                    take(found.iYear);
                    break;
                // One letter that stands for three parts, so all three are taken in the order they
                // print.
                case 'D':  // %m/%d/%y
                    take(found.iMonth);
                    take(found.iDay);
                    take(found.iYear);
                    break;
                case 'F':  // %Y-%m-%d
                    take(found.iYear);
                    take(found.iMonth);
                    take(found.iDay);
                    break;
                default:
                    break;
            }
            // Continues after the conversion letter, so the second % of "%%" is not read as the
            // start of another conversion.
            i = j;
        }
        if (found.iDay && found.iMonth && found.iYear) order = found;
        const std::string upper = kvt::UpperA(fmt);
        LogTrace("DateFormat", 2, "Detecetd DateFormat: %s (Day=%d, Month=%d, Year=%d)",
                 upper.c_str(), order.iDay, order.iMonth, order.iYear);
    });
    return order;
}

}  // namespace

// ---- Parsers ----

int ParseDateText(const char *text) {
    // Accepts a YYYYMMDD number, three fields with dashes (year first), a shorter number with a
    // two-digit year, or month/day[/year] with slashes. Failures are negative.
    if (!text) return -1;
    long long v = LeadingInteger(text);
    // An eight-digit number is returned as it stands; its month and day are not tested here.
    if (v >= 18000000 && v <= 29991231) return static_cast<int>(v);
    if (!std::strchr(text, '/')) {
        if (StrCountFields(text, '-') == 3) {
            // "24-3-15" has year 24, which becomes 2024, and gives 20240315.
            return CheckedDate(TwoDigitYear(StrFldInt(text, '-', 1)), StrFldInt(text, '-', 2),
                               StrFldInt(text, '-', 3));
        }
        if (!kvt::IsDigitA(*text)) return -1;
        // The upper bound keeps the value small enough for the int cast of the year below.
        if (v < 0 || v > 29991231L * 10) return -1;
        // "240315" splits into 24 and 315, giving 2024 and 20240315. Only the year is
        // range-checked in this form.
        int year = TwoDigitYear(static_cast<int>(v / 10000));
        if (year < 1900 || year > 2999) return -1;
        return year * 10000 + static_cast<int>(v % 10000);
    }
    char buf[kTextLimit + 1];
    TrimmedField(text, '/', 3, buf, sizeof buf);
    // An absent year, as in "3/15", means the current local year.
    int year = TwoDigitYear(*buf ? ParseIntC(buf) : CurrentLocalYear());
    return CheckedDate(year, StrFldInt(text, '/', 1), StrFldInt(text, '/', 2));
}

int ParseTimeText(const char *text) {
    // Null text is midnight, not an error; the errors are negative.
    if (!text) return 0;
    if (StrCountFields(text, ':') >= 2) return ColonTime(text, true);
    // "930 PM" has three digits, so IntegerTime gives 93000; the hour 9 then becomes 21 and the
    // result is 213000.
    int t = IntegerTime(ParseIntC(text), LeadingDigits(text));
    if (t < 0) return t;
    int hour = ApplyAmPm(text, t / 10000);
    return hour * 10000 + t % 10000;
}

int CKVTDateTime::GetDateAlpha(const char *text, int yearField, int monthField, int dayField,
                               char sep) {
    if (!text) return 1;
    long long v = LeadingInteger(text);
    // A complete date number is accepted whatever field positions the caller gave.
    if (IsDate(v)) return static_cast<int>(v);
    char buf[kTextLimit + 1];
    // Day-month-year with dashes, the month by name or number: "15-Mar-24" is rebuilt as
    // "2024/3/15", so that DateAlphaFields does all the range checks. This layout ignores
    // yearField, dayField and sep.
    if (StrCountFields(text, '-') >= 3 && monthField == 2) {
        int day = ParseIntC(text);
        TrimmedField(text, '-', 2, buf, sizeof buf);
        int month = MonthByName(buf);
        if (!month) month = ParseIntC(buf);
        int year = StrFldInt(text, '-', 3);
        // The order of these two lines matters: 24 becomes 2024 and is then past the second test,
        // while 75 skips the first and becomes 1975.
        if (year < 70) year += 2000;
        if (year < 100) year += 1900;
        std::snprintf(buf, sizeof buf, "%d/%d/%d", year, month, day);
        return DateAlphaFields(buf, 1, 2, 3, '/');
    }
    // A yearField of -1 means month name and day without a year, such as "Mar 15".
    if (yearField == -1) {
        TrimmedField(text, ' ', 1, buf, sizeof buf);
        if (!*buf) return 1;
        int month = MonthByName(buf);
        if (!month) return 2;
        int day = StrFldInt(text, ' ', 2);
        // The empty first field makes DateAlphaFields use the current year. The caller's
        // monthField, dayField and sep are applied to this rebuilt text, so they must be 2, 3 and
        // '/' to fit it.
        std::snprintf(buf, sizeof buf, "/%d/%d", month, day);
        return DateAlphaFields(buf, 1, monthField, dayField, sep);
    }
    return DateAlphaFields(text, yearField, monthField, dayField, sep);
}

int CKVTDateTime::GetTimeAlpha(const char *text) {
    if (!text) return 0;
    // Unlike ParseTimeText, this ignores AM and PM.
    if (StrCountFields(text, ':') >= 2) return ColonTime(text, false);
    double x = StrFldFloat(text, ':', 1);
    double whole = std::trunc(x);
    // A fraction means decimal hours: 9.5 has whole 9 and 1800 seconds left, giving 93000. NaN is
    // unequal even to itself, so it also enters here and fails the range test.
    if (x != whole) {
        // NaN, or more hours than any time number holds.
        if (!(x > -214748.0 && x < 214748.0)) return -1;
        // A hair added so that decimal fractions such as 0.1 hours give whole seconds.
        int s = static_cast<int>((x - whole) * 3600 + 1e-6);
        return static_cast<int>(whole) * 10000 + (s / 60) * 100 + s % 60;
    }
    // Checked before the cast, since converting a double outside the int range is undefined.
    if (whole > 2147483647.0 || whole < -2147483647.0) return -1;
    return IntegerTime(static_cast<int>(whole), LeadingDigits(text));
}

int CKVTDateTime::GetDateMDY(int year, int month, int day) {
    // Codes 1, 2 and 3 name the bad part, as in DateAlphaFields. The day is compared with 31
    // whatever the month.
    year = TwoDigitYear(year);
    if (year < 1900 || year > 2999) return 1;
    if (month < 1 || month > 12) return 2;
    if (day < 1 || day > 31) return 3;
    return year * 10000 + month * 100 + day;
}

int CKVTDateTime::GetTimeHMS(int hour, int minute, int second) {
    if (hour < 0 || hour > 23) return 4;
    if (minute < 0 || minute > 59) return 5;
    if (second < 0 || second > 59) return 6;
    return hour * 10000 + minute * 100 + second;
}

// ---- Setters from text ----

int CKVTDateTime::SetDate(const char *text) {
    int date = ParseDateText(text);
    // Unreadable or null text is refused before the value is touched.
    if (date < 0) return kBadDate;
    return SetDT(date, 0);
}

int CKVTDateTime::SetDT(const char *text) {
    char buf[kTextLimit + 1];
    CopyTrimmed(text, buf);
    // Empty, blank or null text clears the value and counts as success.
    if (!*buf) {
        Reset();
        return 0;
    }
    // The day words give the current date at midnight, while the Now words keep the time of day.
    if (CompareNoCase(buf, "TodayEST", 1) == 0 || CompareNoCase(buf, "LIVE", 1) == 0) {
        SetNowEST();
        SetTime(0, 0, 0);
        return 0;
    }
    if (CompareNoCase(buf, "NowEST", 1) == 0) {
        SetNowEST();
        return 0;
    }
    if (CompareNoCase(buf, "Today", 1) == 0) {
        SetNow();
        SetTime(0, 0, 0);
        return 0;
    }
    if (CompareNoCase(buf, "Now", 1) == 0) {
        SetNow();
        return 0;
    }
    char first[kTextLimit + 1];
    // The first word decides the form: two or more ':' fields mean a time without a date, anything
    // else is read as a date.
    strfld(buf, ' ', 1, 1, first, sizeof first);
    bool bTimeAlone = StrCountFields(first, ':') >= 2;
    // A time may start with hour 0 ("0:30"); anything else needs a leading number.
    if (ParseIntC(first) == 0 && !(bTimeAlone && kvt::IsDigitA(*first))) return kNoNumber;
    if (bTimeAlone) {
        // The whole text, so that "10:30 PM" keeps its PM.
        int time = ParseTimeText(buf);
        if (time < 0) return kBadTime;
        // Date 0 goes with a time on its own.
        return SetDT(0, time);
    }
    int date = ParseDateText(first);
    if (date < 0) return kBadDate;
    char timeText[kTextLimit + 1];
    // Words 2 to 3 are taken so that a separate "PM" in "3/15/2024 3:30 PM" reaches ParseTimeText.
    strfld(buf, ' ', 2, 3, timeText, sizeof timeText);
    // A date alone gets time 0. Both parts are parsed before SetDT is called, so a parsing error
    // leaves the old value in place.
    int time = *timeText ? ParseTimeText(timeText) : 0;
    if (time < 0) return kBadTime;
    return SetDT(date, time);
}

int CKVTDateTime::SetTime(const char *text) {
    char buf[kTextLimit + 1];
    CopyTrimmed(text, buf);
    if (!*buf) return SetTime(0, 0, 0);
    int time;
    if (CompareNoCase(buf, "TodayEST", 1) == 0 || CompareNoCase(buf, "LIVE", 1) == 0 ||
        CompareNoCase(buf, "NowEST", 1) == 0) {
        // Read into a temporary so that this object's own date stays as it is. Here "Today" gives
        // the current time of day, not midnight as in SetDT.
        CKVTDateTime now;
        now.SetNowEST();
        time = now.GetTime();
    } else if (CompareNoCase(buf, "Today", 1) == 0 || CompareNoCase(buf, "Now", 1) == 0) {
        CKVTDateTime now;
        now.SetNow();
        time = now.GetTime();
    } else {
        // ParseTimeText has already applied a trailing AM or PM.
        time = ParseTimeText(buf);
    }
    // Catches the negative codes of ParseTimeText as well as numbers whose parts it did not check,
    // before the casts to bytes below.
    if (!IsTime(time)) {
        LogTrace("DateTime", 0, "Invalid Time: %d", time);
        return kBadTime;
    }
    return SetTime(static_cast<unsigned char>(time / 10000),
                   static_cast<unsigned char>(time / 100 % 100),
                   static_cast<unsigned char>(time % 100));
}

int CKVTDateTime::SetDTCheck(const char *text) {
    // Text that parses but does not give a valid value returns -1 with the new value already
    // stored.
    if (SetDT(text) < 0) return -1;
    return IsValid() ? 0 : -1;
}

int CKVTDateTime::SetDTDash(const char *text, int yearField) {
    int year = StrFldInt(text, '-', yearField);
    int month = StrFldInt(text, '-', 2);
    // With yearField 1 the text is year-month-day; otherwise the day comes first and the year
    // stands at yearField.
    int day = StrFldInt(text, '-', yearField == 1 ? 3 : 1);
    // A year below 1900 is taken as already counted from 1900: 124 is 2024, and 24 is 1924, not
    // 2024 as in the other parsers.
    int yearByte = year < 1900 ? year : year - 1900;
    // Fields that do not fit their byte would wrap into another, valid-looking date.
    if (yearByte < 0 || yearByte > 255 || month < 0 || month > 255 || day < 0 || day > 255)
        return 0;
    m_nYear = static_cast<unsigned char>(yearByte);
    m_nMonth = static_cast<unsigned char>(month);
    m_nDay = static_cast<unsigned char>(day);
    // Success is nonzero here, whereas SetDTCheck returns 0 for it. The time of day is not
    // changed.
    return IsValid();
}

int CKVTDateTime::SetDTConvLocalTxt(const char *text, CTxt &out) {
    const SDateOrder &order = LocalDateOrder();
    if (!text) text = "";
    char date[kTextLimit + 1];
    char rest[kTextLimit + 1];
    strfld(text, ' ', 1, 1, date, sizeof date);
    strfld(text, ' ', 2, 99, rest, 101);
    // Reorders the date into the month/day/year that ParseDateText reads. With a day-first system
    // format, "15/3/2024 10:30" becomes "3/15/2024 10:30".
    out.Format("%d/%d/%d %s", StrFldInt(date, '/', order.iMonth), StrFldInt(date, '/', order.iDay),
               StrFldInt(date, '/', order.iYear), rest);
    return out.GetLength();
}

int CKVTDateTime::SetDTConvLocal(const char *text) {
    CTxt conv;
    // The result code is that of SetDT on the reordered text.
    SetDTConvLocalTxt(text, conv);
    return SetDT(static_cast<const char *>(conv));
}

// ---- Text forms ----

namespace {

// The text of form code of dt into buf; false for a code outside 0..30.
bool FormatForm(const CKVTDateTime &dt, int code, char *buf, std::size_t size) {
    // Nothing is validated: the fields are printed as they are, so an empty or odd value still
    // gives text.
    int y = dt.GetYear();
    int yy = y % 100;
    int mo = dt.m_nMonth;
    int d = dt.m_nDay;
    int h = dt.m_nHour;
    int mi = dt.m_nMinute;
    int s = dt.m_nSecond;
    char mon[16];
    // A month outside 1 to 12 is written as "?13", because the name table has no entry for it.
    if (mo >= 1 && mo <= 12)
        std::snprintf(mon, sizeof mon, "%s", kMonthShort[mo - 1]);
    else
        std::snprintf(mon, sizeof mon, "?%d", mo);
    bool bPm = false;
    // The forms with AM or PM use h12, so half past midnight prints as 00:30AM and noon as
    // 12:00PM.
    int h12 = Hour12(h, &bPm);
    const char *ap = bPm ? "PM" : "AM";
    // Callers choose a form by number, NowText among them, so an existing code must keep its
    // layout.
    switch (code) {
        case 0:
            std::snprintf(buf, size, "%04d%02d%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
            break;
        case 1:
            std::snprintf(buf, size, "%04d%02d%02d", y, mo, d);
            break;
        case 2:
            std::snprintf(buf, size, "%02d:%02d:%02d", h, mi, s);
            break;
        case 3:
            std::snprintf(buf, size, "%d/%d/%02d %02d:%02d:%02d", mo, d, yy, h, mi, s);
            break;
        case 4:
            std::snprintf(buf, size, "%d/%d/%02d", mo, d, yy);
            break;
        case 5:
            std::snprintf(buf, size, "%02d:%02d", h, mi);
            break;
        case 6:
            std::snprintf(buf, size, "%d/%d/%04d", mo, d, y);
            break;
        case 7:
            std::snprintf(buf, size, "%02d:%02d:%02d%s", h12, mi, s, ap);
            break;
        case 8:
            std::snprintf(buf, size, "%02d:%02d%s", h12, mi, ap);
            break;
        case 9:
            std::snprintf(buf, size, "%d/%d/%04d %02d:%02d:%02d", mo, d, y, h, mi, s);
            break;
        case 10:
            std::snprintf(buf, size, "%04d%02d%02d_%02d%02d%02d", y, mo, d, h, mi, s);
            break;
        case 11:
            std::snprintf(buf, size, "%02d%02d%02d", h, mi, s);
            break;
        case 12:
            std::snprintf(buf, size, "%02d/%02d/%04d", mo, d, y);
            break;
        case 13:
            std::snprintf(buf, size, "%02d/%02d/%04d %02d:%02d", mo, d, y, h, mi);
            break;
        case 14:
            std::snprintf(buf, size, "%02d/%02d", mo, d);
            break;
        case 15:
            std::snprintf(buf, size, "%02d/%02d/%04d %02d:%02d%s", mo, d, y, h12, mi, ap);
            break;
        case 16:
            std::snprintf(buf, size, "%02d/%02d/%04d %02d:%02d:%02d%s", mo, d, y, h12, mi, s, ap);
            break;
        case 17:
            std::snprintf(buf, size, "%02d/%02d/%04d %02d:%02d:%02d", mo, d, y, h, mi, s);
            break;
        case 18:
            std::snprintf(buf, size, "%d/%d/%04d,%02d:%02d:%02d", mo, d, y, h, mi, s);
            break;
        case 19:
            std::snprintf(buf, size, "%02d/%02d/%04d|%02d:%02d:%02d", mo, d, y, h, mi, s);
            break;
        case 20:
            std::snprintf(buf, size, "%d/%04d", mo, y);
            break;
        case 21:
            // August gives (8 - 1) / 3 + 1 = 3, printed like "2024-Q3".
            std::snprintf(buf, size, "%04d-Q%d", y, (mo - 1) / 3 + 1);
            break;
        case 22:
            std::snprintf(buf, size, "%s/%04d", mon, y);
            break;
        case 23:
            std::snprintf(buf, size, "%s/%02d", mon, yy);
            break;
        case 24:
            std::snprintf(buf, size, "%02d/%02d/%04d,%02d:%02d:%02d", mo, d, y, h, mi, s);
            break;
        case 25:
            std::snprintf(buf, size, "%02d/%02d/%04d,%02d:%02d", mo, d, y, h, mi);
            break;
        case 26:
            std::snprintf(buf, size, "%d/%d", mo, d);
            break;
        case 27:
            std::snprintf(buf, size, "%d/%d/%d %02d:%02d", mo, d, y, h, mi);
            break;
        case 28:
            // URL-encoded form: + stands for a blank and %2C for the comma, as in
            // "Mar+15%2C+2024". The doubled % is what makes snprintf print one.
            std::snprintf(buf, size, "%s+%d%%2C+%04d", mon, d, y);
            break;
        case 29:
            std::snprintf(buf, size, "%s/%d/%04d %02d:%02d:%02d", mon, d, y, h, mi, s);
            break;
        case 30:
            std::snprintf(buf, size, "%d/%d/%d", y, mo, d);
            break;
        default:
            // The buffer has not been written at this point, so the callers must not use it.
            return false;
    }
    return true;
}

}  // namespace

int CKVTDateTime::GetTxt(CTxt &out, int code) const {
    char buf[128];
    // An unknown code returns -1 and leaves out as it was; otherwise the result is the text
    // length.
    if (!FormatForm(*this, code, buf, sizeof buf)) return -1;
    out.SetTxt(buf);
    return out.GetLength();
}

int CKVTDateTime::GetStr(std::string &out, int code) const {
    char buf[128];
    if (!FormatForm(*this, code, buf, sizeof buf)) return -1;
    out = buf;
    return static_cast<int>(out.size());
}

int CKVTDateTime::GetMonthTxt(int month, CTxt &out, int bShort) {
    // A month out of range is written as "?13" instead of failing, so the result is a length in
    // either case.
    if (month < 1 || month > 12)
        out.Format("?%d", month);
    else
        out.SetTxt(bShort ? kMonthShort[month - 1] : kMonthLong[month - 1]);
    return out.GetLength();
}

int CKVTDateTime::GetWeekDayTxt(int day, CTxt &out, int bShort, int mode) {
    int n = day % 7;
    // Mode 1 counts from Monday = 0, so the number is moved on by one for the table: 6 becomes 0,
    // Sunday.
    if (mode == 1) n = (n + 1) % 7;
    // The remainder keeps the sign of day in C++, so a negative number can arrive here and must
    // not index the table.
    if (n < 0)
        out.Format("?%d", n);
    else
        out.SetTxt(bShort ? kDayShort[n] : kDayLong[n]);
    return out.GetLength();
}

int CKVTDateTime::GetWeekDayVal(const char *name, int mode) {
    for (int i = 0; i < 7; ++i) {
        if (CompareNoCase(kDayShort[i], name, 2) == 0) {
            // Turns the Sunday-based index into Monday = 0: Sunday becomes 6 and Monday 0. A name
            // that matches no day gives -1.
            if (mode == 1) return i == 0 ? 6 : i - 1;
            return i;
        }
    }
    return -1;
}

namespace {

// The forms of the current date and of the current date and time.
constexpr int kCurrDateForm = 12;
constexpr int kCurrDateTimeForm = 9;

// The current local time in form code (one of the forms above).
std::string NowText(int code) {
    // Reads the local clock on each call, so two calls can differ.
    CKVTDateTime now;
    now.SetNow();
    std::string s;
    now.GetStr(s, code);
    return s;
}

// NowText(code) into out; the result is its length.
int NowText(CTxt &out, int code) {
    out.SetTxt(NowText(code).c_str());
    return out.GetLength();
}

}  // namespace

int CKVTDateTime::GetCurrDateCTxt(CTxt &out) {
    return NowText(out, kCurrDateForm);
}

std::string CKVTDateTime::GetCurrDateStr() {
    return NowText(kCurrDateForm);
}

int CKVTDateTime::GetCurrDateTimeCTxt(CTxt &out) {
    return NowText(out, kCurrDateTimeForm);
}

std::string CKVTDateTime::GetCurrDateTimeStr() {
    return NowText(kCurrDateTimeForm);
}

int CKVTDateTime::GetCurrDateTimemSecCTxt(CTxt &out) {
    // One reading supplies all the fields, so they belong to the same moment. CKVTDateTime has no
    // milliseconds, hence the direct use of SysTime.
    kvt::SysTime st = kvt::LocalTimeNow();
    // Gives text like "240315|09:05:07.042".
    out.Format("%02d%02d%02d|%02d:%02d:%02d.%03d", st.iYear % 100, st.iMonth, st.iDay, st.iHour,
               st.iMinute, st.iSecond, st.iMilliseconds);
    return out.GetLength();
}

int CKVTDateTime::GetDurTxt(CTxt &out, const CKVTDateTime *other) const {
    // The numbers are written in the C locale, as every text form of the value.
    std::int64_t d = GetDiffSecBig(other);
    // The result tells the unit (3 days, 2 hours, 1 minutes, 0 seconds), not the length. 90000
    // seconds gives "1.042 Days" and 5400 gives "1.50 Hrs".
    if (d > 86399) {
        out.SetTxt((FormatFixedC(static_cast<double>(d) / 86400, 3) + " Days").c_str());
        return 3;
    }
    if (d >= 3600) {
        out.SetTxt((FormatFixedC(static_cast<double>(d) / 3600, 2) + " Hrs").c_str());
        return 2;
    }
    if (d == 60) {
        out.SetTxt("1 Min");
        return 1;
    }
    if (d > 60) {
        // Whole minutes are written without decimals: 120 gives "2 Mins", 90 gives "1.50 Mins".
        const int decimals = d % 60 != 0 ? 2 : 0;
        out.SetTxt((FormatFixedC(static_cast<double>(d) / 60, decimals) + " Mins").c_str());
        return 1;
    }
    // Less than a minute, and every negative difference of whatever size: an other two hours
    // earlier gives "-7200 Secs".
    out.Format("%02" PRId64 " Secs", d);
    return 0;
}

int CKVTDateTime::GetDurTxtHMS(CTxt &out, const CKVTDateTime *other) const {
    std::int64_t d = GetDiffSecBig(other);
    // Tested on both signs, so the rest is below one day and fits an int. The result is 2 for days
    // and 1 for the clock form.
    if (d >= 86400 || d <= -86400) {
        out.SetTxt((FormatFixedC(static_cast<double>(d) / 86400, 3) + " Days").c_str());
        return 2;
    }
    // The sign is written apart from the magnitude, since dividing a negative number would put a
    // minus into each part: -3725 gives "-01:02:05".
    int a = static_cast<int>(d < 0 ? -d : d);
    out.Format("%s%02d:%02d:%02d", d < 0 ? "-" : "", a / 3600, a / 60 % 60, a % 60);
    return 1;
}
