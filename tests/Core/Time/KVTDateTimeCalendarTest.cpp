/*
 * Exercises the calendar arithmetic of CKVTDateTime: differences, shifts, rounding, repair of
 * invalid fields, and week, month and quarter numbering. Most tests build values with MakeDT from
 * a YYYYMMDD date and an HHMMSS time, apply one operation and compare the packed result. The fixed
 * clock makes the cases that fall back to now repeatable. Two limits recur in the expected values:
 * dates stay within 1900 to 2155, and 24:00:00 is a valid time that belongs to the day it ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "Core/Time/EasternTime.h"
#include "Core/Time/KVTDateTime.h"
#include "tests/Support/FixedUtcTest.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestClock.h"
#include "tests/Support/TestLogHook.h"

namespace {

using kvt_test::MakeDT;
using kvt_test::SetZone;

// Local time (zone UTC) is fixed at 2007-03-05 14:07:09.
class DateTimeCalendar : public kvt_test::CFixedUtcTest {};

TEST_F(DateTimeCalendar, DifferencesInSeconds) {
    struct Case {
        int date1, time1, date2, time2;
        std::int64_t seconds;
    } cases[] = {
        {20070305, 235950, 20070306, 10, 20},    {20070306, 10, 20070305, 235950, -20},
        {20070305, 120000, 20070305, 120000, 0}, {20080228, 0, 20080301, 0, 2 * 86400},
        {20071231, 0, 20080101, 0, 86400},
    };
    // The result is the argument minus this value: from 23:59:50 to 00:00:10 on the next day is
    // +20, and the reverse is -20. The 2008 row spans 29 February and so counts two days.
    for (const Case &c : cases) {
        CKVTDateTime a = MakeDT(c.date1, c.time1), b = MakeDT(c.date2, c.time2);
        EXPECT_EQ(a.GetDiffSec(&b), c.seconds) << c.date1 << " " << c.time1;
        EXPECT_EQ(a.GetDiffSecBig(&b), c.seconds);
        EXPECT_FLOAT_EQ(a.GetDiffDays(&b), c.seconds / 86400.0f);
    }
    // A null or empty other value is now.
    CKVTDateTime empty;
    EXPECT_EQ(MakeDT(20070305, 140609).GetDiffSec(nullptr), 60);
    EXPECT_EQ(MakeDT(20070305, 140609).GetDiffSec(&empty), 60);
    // Long spans do not overflow: the int form is held to its range.
    CKVTDateTime first = MakeDT(19000101, 0), last = MakeDT(21551231, 235959);
    // The two dates are 93501 days apart, about 8.08 billion seconds, so the product needs the
    // 64-bit factor. The 86399 is the time of day of the last value.
    std::int64_t span = (last.GetJulian() - first.GetJulian()) * 86400LL + 86399;
    EXPECT_EQ(first.GetDiffSecBig(&last), span);
    EXPECT_EQ(first.GetDiffSec(&last), INT_MAX);
    EXPECT_EQ(last.GetDiffSec(&first), INT_MIN);
}

TEST_F(DateTimeCalendar, SpanDifferencesCountDaylightSaving) {
    SetZone("Europe/Berlin");
    CKVTDateTime a = MakeDT(20070325, 0), b = MakeDT(20070326, 0);
    // Berlin skips an hour on 25 March 2007, so 23 hours really pass between the two midnights.
    // GetDiffSec works on calendar fields alone and still counts 24.
    EXPECT_EQ(a.GetDiffSecSpan(&b), 23 * 3600);
    EXPECT_EQ(a.GetDiffSec(&b), 24 * 3600);
    EXPECT_FLOAT_EQ(a.GetDiffDaysSpan(&b), 23.0f / 24);
    CKVTDateTime c = MakeDT(20071028, 0), d = MakeDT(20071029, 0);
    EXPECT_EQ(c.GetDiffSecSpan(&d), 25 * 3600);

    // An empty other value is taken as 1900-01-01 and written back; so is an invalid
    // this value.
    CKVTDateTime empty;
    CKVTDateTime e = MakeDT(19000102, 0);
    EXPECT_FLOAT_EQ(e.GetDiffDaysSpan(&empty), -1.0f);
    EXPECT_EQ(empty.GetDT(), 19000101000000LL);
    CKVTDateTime invalid;
    CKVTDateTime f = MakeDT(19000103, 0);
    EXPECT_FLOAT_EQ(invalid.GetDiffDaysSpan(&f), 2.0f);
    EXPECT_EQ(invalid.GetDT(), 19000101000000LL);
    // A null other is now (2007-03-05 14:07:09 UTC is 15:07:09 in Berlin).
    EXPECT_EQ(MakeDT(20070305, 150709).GetDiffSecSpan(nullptr), 0);
}

TEST_F(DateTimeCalendar, DifferenceInMonths) {
    struct Case {
        int date1, time1, date2, time2;
        float months;
    } cases[] = {
        {20070315, 0, 20070101, 0, 2 + 14.0f / 31},
        {20070115, 0, 20070301, 0, -(1 + 17.0f / 31)},
        {20070301, 0, 20070101, 0, 2},
        {20070101, 0, 20070301, 0, -2},
        {20070305, 235959, 20070305, 0, 0},
        {20080315, 0, 20070315, 0, 12},
    };
    // The sign is the reverse of GetDiffSec: this value minus the argument. Whole months are
    // adjusted by the day difference over 31, so 15 January against 1 March is -2 + 14/31, the
    // same as -(1 + 17/31). Time of day does not count, as the 23:59:59 row shows.
    for (const Case &c : cases) {
        CKVTDateTime a = MakeDT(c.date1, c.time1), b = MakeDT(c.date2, c.time2);
        EXPECT_NEAR(a.GetDiffMonth(&b), c.months, 1e-5) << c.date1 << " " << c.date2;
    }
    // A null other value is now.
    EXPECT_NEAR(MakeDT(20070405, 0).GetDiffMonth(nullptr), 1, 1e-3);
}

TEST_F(DateTimeCalendar, MonthAndYearShifts) {
    struct Case {
        int date, months, expected;
    } cases[] = {
        {20070131, 1, 20070301},  {20070129, 1, 20070301},   {20080129, 1, 20080229},
        {20070131, 2, 20070331},  {20070331, -1, 20070228},  {20080331, -1, 20080229},
        {20070531, -2, 20070330}, {20071215, 1, 20080115},   {20070115, -1, 20061215},
        {20070115, 12, 20080115}, {20070115, -13, 20051215}, {20070305, 0, 20070305},
        {21551215, 1, 21551215},  {19000115, -1, 19000115},
    };
    // Going forward, a day the target month lacks becomes the first of the month after: 29 January
    // 2007 plus 1 gives 1 March. Going back, it is cut to the month's last day. 31 May minus 2
    // gives 30 March, not 31, which matches a walk through 30 April that keeps the shortened day.
    // A shift that would leave the 1900 to 2155 range changes nothing.
    for (const Case &c : cases) {
        CKVTDateTime dt = MakeDT(c.date, 101010);
        dt.ShiftMonth(c.months);
        EXPECT_EQ(dt.GetDT(), c.expected * 1000000LL + 101010) << c.date << " " << c.months;
    }
    // The end of a day does not move the date.
    CKVTDateTime end = MakeDT(20070115, 0);
    // 86400 seconds is stored as 24:00:00 of 15 January, not as midnight of the 16th, so the month
    // shift starts from the 15th.
    end.SetTimeSec(86400);
    end.ShiftMonth(1);
    EXPECT_EQ(end.GetDate(-2), 20070215);

    CKVTDateTime leap = MakeDT(20080229, 0);
    leap.ShiftYear(1);
    EXPECT_EQ(leap.GetDate(-2), 20090229);  // the day is not adjusted
    EXPECT_EQ(leap.IsValid(), 0);
    // 2009 - 300 would be 1709, so the year is held at the lowest one.
    leap.ShiftYear(-300);
    EXPECT_EQ(leap.GetYear(), 1900);
}

TEST_F(DateTimeCalendar, MarketDaysSkipWeekends) {
    // 2007-03-02 is a Friday.
    struct Case {
        int date, days, expected;
    } cases[] = {
        {20070302, 1, 20070305},  {20070305, -1, 20070302}, {20070303, 1, 20070305},
        {20070304, -1, 20070302}, {20070307, 5, 20070314},  {20070307, -5, 20070228},
        {20070302, 0, 20070302},  {20070303, 0, 20070303},  {20071231, 1, 20080101},
        {20080228, 2, 20080303},  {20070305, 10, 20070319},
    };
    // A start on a weekend is not itself a step: Saturday 3 March plus 1 is Monday the 5th. A
    // shift of 0 leaves a Saturday where it is. Holidays count as market days, as the step from 31
    // December 2007 to 1 January shows. The time of day is kept.
    for (const Case &c : cases) {
        CKVTDateTime dt = MakeDT(c.date, 93000);
        dt.ShiftMktDate(c.days);
        EXPECT_EQ(dt.GetDT(), c.expected * 1000000LL + 93000) << c.date << " " << c.days;
    }
    // The walk ends at the last day the value holds.
    CKVTDateTime last = MakeDT(21551231, 0);
    last.ShiftMktDate(3);
    EXPECT_EQ(last.GetDate(), 21551231);
}

TEST_F(DateTimeCalendar, FractionalDaysRoundingAndTimeShift) {
    struct Case {
        double days;
        std::int64_t expected;
    } cases[] = {
        {1.5, 20070307000000LL}, {-0.25, 20070305060000LL}, {0, 20070305120000LL},
        {2, 20070307120000LL},   {-1.5, 20070304000000LL},  {std::nan(""), 20070305120000LL},
    };
    // Fractions move the time and may cross midnight: noon on 5 March plus 1.5 days is 00:00 on
    // the 7th. A NaN shift leaves the value as it was.
    for (const Case &c : cases) {
        CKVTDateTime dt = MakeDT(20070305, 120000);
        dt.ShiftDate(c.days);
        EXPECT_EQ(dt.GetDT(), c.expected) << c.days;
    }

    struct Round {
        int time, step, direction;
        std::int64_t expected;
    } rounds[] = {
        {100730, 300, 0, 20070305100500LL},  {100730, 300, 1, 20070305101000LL},
        {100500, 300, 1, 20070305101000LL},  {100500, 300, 0, 20070305100500LL},
        {235800, 300, 1, 20070305240000LL},  {235800, 600, 1, 20070305240000LL},
        {100730, 0, 0, 20070305100730LL},    {235959, 7200, 1, 20070305240000LL},
        {235959, 3601, 1, 20070306000024LL}, {230000, 86400 * 2, 1, 20070306240000LL},
    };
    // Direction 0 rounds down and 1 goes to the next multiple, even from an exact one: 10:05:00
    // with step 300 becomes 10:10:00. Steps count from midnight, so 3601 first passes 23:59:59 at
    // 24 * 3601 = 86424, which is 24 seconds into the next day. A result that falls exactly on a
    // day's end is written as 24:00:00 of that day, and step 0 changes nothing.
    for (const Round &r : rounds) {
        CKVTDateTime dt = MakeDT(20070305, r.time);
        dt.RoundToNearestSec(r.step, r.direction);
        EXPECT_EQ(dt.GetDT(), r.expected) << r.time << " " << r.step << " " << r.direction;
    }

    struct Shift {
        int time, seconds, expected;
    } shifts[] = {
        {233000, 3600, 3000},         {3000, -3600, 233000},
        {233000, 1800, 240000},       {0, -1, 235959},
        {120000, 86400, 120000},      {0, 172800, 0},
        {120000, -86400 * 3, 120000},
    };
    // The shifted time wraps within one day and the date carry is dropped: 23:30 plus 3600 seconds
    // is 00:30, written 3000. Landing on exactly 86400 from 23:30 gives 240000, while midnight
    // plus two days comes back to 0.
    for (const Shift &s : shifts) {
        CKVTDateTime dt = MakeDT(20070305, s.time);
        EXPECT_EQ(dt.GetTimeShift(s.seconds), s.expected) << s.time << " " << s.seconds;
        EXPECT_EQ(dt.GetTime(), s.time);
    }
}

TEST_F(DateTimeCalendar, FixDateMakesAnyValueValid) {
    struct Case {
        int year, month, day, hour, minute, second;
        std::int64_t expected;  // YYYYMMDDHHMMSS, 24:00:00 kept
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 19000101000000LL},    {107, 0, 5, 1, 2, 3, 20070105010203LL},
        {107, 13, 5, 1, 2, 3, 20071205010203LL}, {107, 2, 30, 1, 2, 3, 20070228010203LL},
        {108, 2, 30, 1, 2, 3, 20080229010203LL}, {107, 3, 0, 1, 2, 3, 20070301010203LL},
        {107, 3, 5, 25, 2, 3, 20070305235959LL}, {107, 3, 5, 10, 60, 61, 20070305105959LL},
        {107, 3, 5, 24, 0, 0, 20070305240000LL},
    };
    // The date fields are written directly so that they can hold values no calendar has; m_nYear
    // counts from 1900, so 107 is 2007. Zero month or day becomes 1, and values too large drop to
    // the last valid one, such as 30 February to the 28th, or the 29th in 2008. Hour 25 turns the
    // whole time into 23:59:59, but 10:60:61 keeps its hour.
    for (const Case &c : cases) {
        CKVTDateTime dt;
        dt.m_nYear = static_cast<unsigned char>(c.year);
        dt.m_nMonth = static_cast<unsigned char>(c.month);
        dt.m_nDay = static_cast<unsigned char>(c.day);
        dt.SetTime(static_cast<unsigned char>(c.hour), static_cast<unsigned char>(c.minute),
                   static_cast<unsigned char>(c.second));
        // The return value is 0 even when fields had to be changed, so it does not tell whether a
        // repair took place.
        EXPECT_EQ(dt.FixDate(), 0);
        EXPECT_EQ(dt.GetDT(), c.expected) << c.month << " " << c.day << " " << c.hour;
    }
}

TEST_F(DateTimeCalendar, WeekDaysAgreeWithTheJulianDayEveryDay) {
    // Mode 0 numbers the days from Sunday as 0, mode 1 from Monday as 0; Jan1 below uses the
    // Sunday form.
    EXPECT_EQ(MakeDT(20070305, 0).GetWeekDay(0), 1);
    EXPECT_EQ(MakeDT(20070305, 0).GetWeekDay(1), 0);
    EXPECT_EQ(MakeDT(20000229, 0).GetWeekDay(0), 2);
    EXPECT_EQ(MakeDT(20070304, 0).GetWeekDay(1), 6);
    EXPECT_EQ(CKVTDateTime::Jan1(2007), 1);
    EXPECT_EQ(CKVTDateTime::Jan1(2000), 6);
    EXPECT_EQ(CKVTDateTime::Jan1(1900), 1);
    EXPECT_EQ(CKVTDateTime::Jan1(2100), 5);
    CKVTDateTime dt = MakeDT(19000101, 0);
    while (true) {
        // This relies on a day number that is divisible by 7 on Mondays, so adding 1 makes Sunday
        // 0. Below, (wd + 6) % 7 steps back one day without going negative: Sunday 0 becomes 6.
        int wd = (dt.GetJulian() + 1) % 7;
        ASSERT_EQ(dt.GetWeekDay(0), wd) << dt.GetDate();
        ASSERT_EQ(dt.GetWeekDay(1), (wd + 6) % 7) << dt.GetDate();
        // The exit comes before the shift because this is the last date the value can hold, so
        // waiting for a later date would never end the loop.
        if (dt.GetDate() == 21551231) break;
        dt.ShiftDate(1);
    }
}

TEST_F(DateTimeCalendar, WeekMonthAndQuarterStarts) {
    struct Case {
        int date, weekSun, weekMon, qtrFirst, qtrLast, month;
    } cases[] = {
        {20070305, 20070304, 20070305, 20070101, 20070331, 20070301},
        {20070304, 20070304, 20070226, 20070101, 20070331, 20070301},
        {20070520, 20070520, 20070514, 20070401, 20070630, 20070501},
        {20070101, 20061231, 20070101, 20070101, 20070331, 20070101},
        {20080815, 20080810, 20080811, 20080701, 20080930, 20080801},
        {20071231, 20071230, 20071231, 20071001, 20071231, 20071201},
    };
    // A date that is itself a week's first day is returned unchanged: Sunday 4 March stays for
    // mode 0, while mode 1 goes back to Monday 26 February. Week starts may fall in the previous
    // year, as 31 December 2006 does for 1 January 2007.
    for (const Case &c : cases) {
        CKVTDateTime dt = MakeDT(c.date, 120000);
        EXPECT_EQ(dt.GetWeekStart(0), c.weekSun) << c.date;
        EXPECT_EQ(dt.GetWeekStart(1), c.weekMon) << c.date;
        EXPECT_EQ(dt.GetQtrDate(0), c.qtrFirst) << c.date;
        EXPECT_EQ(dt.GetQtrDate(1), c.qtrLast) << c.date;
        EXPECT_EQ(dt.GetMonthDate(), c.month) << c.date;
    }
    // The running week count changes on the week's first day.
    CKVTDateTime sat = MakeDT(20070310, 0), sun = MakeDT(20070311, 0), mon = MakeDT(20070312, 0);
    EXPECT_EQ(sun.GetJulianWeek(0), sat.GetJulianWeek(0) + 1);
    EXPECT_EQ(mon.GetJulianWeek(0), sun.GetJulianWeek(0));
    EXPECT_EQ(mon.GetJulianWeek(1), sun.GetJulianWeek(1) + 1);

    struct Seq {
        int date, mode, expected;
    } seqs[] = {
        {20070103, 0, 200701}, {20070107, 0, 200701}, {20070114, 0, 200702},
        {20070101, 1, 200701}, {20070108, 1, 200702}, {20071231, 0, 200752},
        {20080101, 0, 200801}, {20080106, 0, 200801}, {20080113, 0, 200802},
        // 1900, whose first day no week start lies before (1900-01-01 is a Monday).
        {19000101, 0, 190001}, {19000107, 0, 190001}, {19000114, 0, 190002},
        {19001231, 0, 190052}, {19000101, 1, 190001}, {19000108, 1, 190002},
        {19000615, 1, 190024}, {19001231, 1, 190053},
    };
    // The result is the year times 100 plus the week. Week 1 lasts until the second week start of
    // the year, so in mode 0 both 3 January 2007 and Sunday the 7th are in week 1, and the 14th
    // opens week 2. Since 1900 begins on a Monday, mode 1 reaches week 53 on 31 December: 364 / 7
    // + 1.
    for (const Seq &s : seqs)
        EXPECT_EQ(MakeDT(s.date, 0).GetWeekSeq(s.mode), s.expected) << s.date << " " << s.mode;
}

TEST_F(DateTimeCalendar, DiffSecsOfSystemTimes) {
    kvt::SysTime a, b;
    a.iYear = b.iYear = 2007;
    a.iMonth = b.iMonth = 3;
    a.iDay = b.iDay = 5;
    a.iHour = 14;
    a.iMinute = 7;
    a.iSecond = 8;
    a.iMilliseconds = 750;
    b.iHour = 14;
    b.iMinute = 7;
    b.iSecond = 9;
    b.iMilliseconds = 250;
    // The result is the second argument minus the first, milliseconds included: 9.250 - 8.750 =
    // 0.5.
    EXPECT_FLOAT_EQ(CKVTDateTime::GetDiffSecsSYS(&a, &b), 0.5f);
    EXPECT_FLOAT_EQ(CKVTDateTime::GetDiffSecsSYS(&b, &a), -0.5f);
    // A null b is the current UTC time (14:07:09.000).
    EXPECT_FLOAT_EQ(CKVTDateTime::GetDiffSecsSYS(&a, nullptr), 0.25f);
}

TEST_F(DateTimeCalendar, SelfTestsFindNoMismatch) {
    EXPECT_EQ(CKVTDateTime().TestSeqNbr(), 0);
    std::vector<std::string> summary = kvt_test::LoggedTexts("TEST");
    // ASSERT ends the test here if the count is wrong, because the next lines index the first
    // entry.
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_EQ(summary[0].rfind("SeqNbr: Last=", 0), 0u) << summary[0];
    EXPECT_NE(summary[0].find("Errors=0"), std::string::npos);

    kvt_test::TempDrive drive;
    std::filesystem::path old = std::filesystem::current_path();
    // TestJulian takes no path and its file is looked for on the temporary drive, so the working
    // directory is moved there for the call. It is process-wide state and is put back before the
    // drive object goes out of scope.
    std::filesystem::current_path(drive.Root());
    CKVTDateTime dt;
    EXPECT_EQ(dt.TestJulian(), 0);
    std::string csv = kvt_test::ReadFileBytes(drive.Path("Lunar.csv"));
    std::filesystem::current_path(old);
    EXPECT_EQ(csv.rfind("1/1/2002,Tuesday,Series", 0), 0u) << csv.substr(0, 40);
    // Weekend rows end after the day name, while the weekday rows checked here go on with
    // "Series". The pattern also fixes the CRLF line ends and the dates without leading zeros.
    EXPECT_NE(csv.find("\r\n1/5/2002,Saturday\r\n1/6/2002,Sunday\r\n1/7/2002,Monday,Series"),
              std::string::npos);
    EXPECT_NE(csv.find("12/31/2004,Friday,Series"), std::string::npos);
    // The table ends with 2004, so the first day of 2005 must not appear.
    EXPECT_EQ(csv.find("1/1/2005"), std::string::npos);
}

}  // namespace
