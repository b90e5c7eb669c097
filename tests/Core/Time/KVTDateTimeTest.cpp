/*
 * Checks the numeric side of the date and time value under a fixed clock and a chosen zone:
 * storing, comparing, converting, shifting and reading file times. Most tests walk a table, build
 * a value with MakeDT, call one method and read the outcome through GetDT, which packs it as
 * yyyymmddhhmmss. Return code and stored value are checked together, because a failing setter may
 * keep the old value, empty it or store a part of it. A SetZone call governs the conversions after
 * it in the same test, so its place among the steps matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>

#include "Core/Time/EasternTime.h"
#include "Core/Time/KVTDateTime.h"
#include "Core/Time/KVTDateTimeInterval.h"
#include "Core/Time/KVTDateTimePlain.h"
#include "tests/Support/FixedUtcTest.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestClock.h"
#include "tests/Support/TestLogHook.h"

namespace {

using kvt_test::FixUtc;
using kvt_test::MakeDT;
using kvt_test::SetZone;

// Local time 2007-03-05 14:07:09 (the zone is UTC) unless a test says otherwise.
class DateTimeValue : public kvt_test::CFixedUtcTest {};

TEST_F(DateTimeValue, EmptyValidAndCompanions) {
    CKVTDateTime dt;
    EXPECT_EQ(dt.IsEmpty(), 1);
    EXPECT_EQ(dt.IsFilled(), 0);
    EXPECT_EQ(dt.IsValid(), 0);
    dt = MakeDT(20080229, 235959);
    EXPECT_EQ(dt.IsValid(), 1);
    EXPECT_EQ(dt.IsEmpty(), 0);
    dt.Reset();
    EXPECT_EQ(dt.IsEmpty(), 1);

    // The leap rule decides three rows: 2000 divides by 400 and has a 29 February, 1900 divides by
    // 100 but not by 400 and has none, and 2007 does not divide by 4. 24:00:00 is not valid here,
    // although SetTimeHMS and SetTimeSec store it as the end of a day. 2155 is the last possible
    // year, since the year is held in one byte counted from 1900 (1900 + 255).
    struct Case {
        int date, time, valid;
    } cases[] = {
        {20070228, 0, 1}, {20070229, 0, 0},      {20000229, 0, 1},      {19000229, 0, 0},
        {20070431, 0, 0}, {20071231, 235959, 1}, {20070101, 235960, 0}, {20070101, 240000, 0},
        {20070001, 0, 0}, {21551231, 0, 1},
    };
    for (const Case &c : cases) EXPECT_EQ(MakeDT(c.date, c.time).IsValid(), c.valid) << c.date;

    CKVTDateTimeInterval iv;
    EXPECT_EQ(iv.m_dtStart.IsEmpty(), 1);
    EXPECT_EQ(iv.m_dtEnd.IsEmpty(), 1);
    EXPECT_EQ(iv.m_iValue, 0);
    iv.m_dtStart = MakeDT(20070305, 1);
    // A number other than 0 is needed here, because 0 is what a fresh interval holds and a copy
    // that left the number out would go unnoticed.
    iv.m_iValue = -7;
    CKVTDateTimeInterval copy;
    copy = iv;
    EXPECT_EQ(copy.m_dtStart.GetDT(), 20070305000001LL);
    EXPECT_EQ(copy.m_iValue, -7);

    CKVTDateTimePlain plain;
    plain = MakeDT(20070305, 120000);
    CKVTDateTime later = MakeDT(20070305, 130000);
    // The plain type answers a null other value with 99, outside the -1, 0 and 1 of a real
    // comparison. CKVTDateTime takes null as the current time instead, so the two are not
    // interchangeable for callers that pass null.
    EXPECT_EQ(plain.Compare(nullptr), 99);
    EXPECT_EQ(plain.Compare(&later, 6), -1);
    EXPECT_EQ(plain.Compare(&later, 3), 0);
    EXPECT_EQ(plain.Get().GetDT(), 20070305120000LL);
}

TEST_F(DateTimeValue, CompareByDepthAndNow) {
    CKVTDateTime a = MakeDT(20070305, 101010);
    // The depth counts the parts compared from the year down: 1 year, 2 month, 3 day, 4 hour, 5
    // minute, 6 second. So 10:10:10 against 10:10:11 is -1 at depth 6 but 0 at depth 5. The depths
    // 0 and 99 still notice a difference of one second, so a number outside 1 to 6 compares in
    // full.
    struct Case {
        int date, time, depth, expected;
    } cases[] = {
        {20070305, 101010, 6, 0}, {20070305, 101011, 6, -1}, {20070305, 101011, 5, 0},
        {20070305, 111111, 3, 0}, {20070305, 111111, 4, -1}, {20070304, 235959, 3, 1},
        {20080101, 0, 1, -1},     {20070101, 0, 1, 0},       {20070401, 0, 2, -1},
        {20070305, 101009, 0, 1}, {20070305, 101009, 99, 1},
    };
    for (const Case &c : cases) {
        CKVTDateTime b = MakeDT(c.date, c.time);
        EXPECT_EQ(a.Compare(&b, c.depth), c.expected) << c.date << " " << c.time << " " << c.depth;
    }
    // A null other value is now (2007-03-05 14:07:09).
    EXPECT_EQ(MakeDT(20070305, 140709).Compare(nullptr), 0);
    EXPECT_EQ(MakeDT(20070305, 140708).Compare(nullptr), -1);

    CKVTDateTime c = MakeDT(20070305, 0);
    // Zero means the same date here, and the time of day plays no part. The other results grow
    // with the parts that differ: 1 for the year, 2 for year and month, 3 for year, month and day.
    EXPECT_EQ(c.SameDate(MakeDT(20070305, 120000)), 0);
    EXPECT_EQ(c.SameDate(MakeDT(20080305, 0)), 1);
    EXPECT_EQ(c.SameDate(MakeDT(20080405, 0)), 2);
    EXPECT_EQ(c.SameDate(MakeDT(20080406, 0)), 3);
}

TEST_F(DateTimeValue, Ranges) {
    CKVTDateTime from = MakeDT(20070301, 0), to = MakeDT(20070331, 235959), empty;
    struct Case {
        // Both bounds belong to the range: the first second of 1 March and the last second of 31
        // March are inside, the seconds next to them outside. The pointer form and the number form
        // must agree on every row.
        int date, time, in;
    } cases[] = {{20070301, 0, 1}, {20070228, 235959, 0}, {20070331, 235959, 1}, {20070401, 0, 0}};
    for (const Case &c : cases) {
        CKVTDateTime dt = MakeDT(c.date, c.time);
        EXPECT_EQ(dt.IsDTRange(&from, &to), c.in) << c.date;
        EXPECT_EQ(dt.IsDTRange(20070301000000LL, 20070331235959LL), c.in) << c.date;
    }
    CKVTDateTime dt = MakeDT(19000101, 0);
    // An empty or null bound leaves that side open, so even the first day the value can hold is
    // inside. An empty value is in no range, not even one that is open on both sides.
    EXPECT_EQ(dt.IsDTRange(&empty, nullptr), 1);
    EXPECT_EQ(empty.IsDTRange(nullptr, nullptr), 0);
    EXPECT_EQ(dt.IsHoliday(0, "US"), 0);
}

TEST_F(DateTimeValue, DateAndTimeNumbers) {
    // IsDate and IsTime look at the range of the number and not at its parts: 235960 counts as a
    // time although it has 60 seconds, and 240000 is the last one accepted. Zero is midnight for
    // IsTime but no date for IsDate. The real calendar check is left to IsValid.
    struct Case {
        std::int64_t n;
        int date, time;
    } cases[] = {
        {19000101, 1, 0}, {18991231, 0, 0}, {29991231, 1, 0}, {30000101, 0, 0}, {0, 0, 1},
        {240000, 0, 1},   {240001, 0, 0},   {-1, 0, 0},       {-240000, 0, 0},  {235960, 0, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CKVTDateTime::IsDate(c.n), c.date) << c.n;
        EXPECT_EQ(CKVTDateTime::IsTime(c.n), c.time) << c.n;
    }
    EXPECT_EQ(DaysInYear(2000), 366);
    EXPECT_EQ(DaysInYear(1900), 365);
    EXPECT_EQ(DaysInYear(2008), 366);
    EXPECT_EQ(DaysInMonth(2008, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    // A month outside 1 to 12 has 0 days instead of reading past a table or failing, so a day
    // compared with the result can never fit.
    EXPECT_EQ(DaysInMonth(2007, 13), 0);
    EXPECT_EQ(CKVTDateTime::DayMonth(2007, 0), 0);
}

TEST_F(DateTimeValue, SetDTFromNumbersStoresTimeFirstAndLogsFailures) {
    CKVTDateTime dt = MakeDT(20070305, 93000);
    EXPECT_EQ(dt.GetDT(), 20070305093000LL);

    // A bad time changes nothing.
    EXPECT_EQ(dt.SetDT(20080101, 240001), -2);
    EXPECT_EQ(dt.SetDT(20080101, -100), -2);
    EXPECT_EQ(dt.GetDT(), 20070305093000LL);
    // A bad date keeps the time that was stored before it.
    EXPECT_EQ(dt.SetDT(18991231, 101500), -1);
    EXPECT_EQ(dt.GetDT(), 20070305101500LL);
    // Years beyond 2155 do not fit into the year byte.
    EXPECT_EQ(dt.SetDT(21560101, 0), -1);
    EXPECT_EQ(dt.GetDate(), 20070305);
    EXPECT_EQ(dt.SetDT(21551231, 0), 0);
    EXPECT_EQ(dt.GetDate(), 21551231);

    // The order of the entries is the order of the calls above. 21560101 passes as a date number,
    // because IsDate reaches to 2999, and is refused by the year byte, but it is logged with the
    // same text as 18991231.
    std::vector<std::string> expected = {"Invalid Time: 240001", "Invalid Time: -100",
                                         "Invalid Date: 18991231", "Invalid Date: 21560101"};
    EXPECT_EQ(kvt_test::LoggedTexts("DateTime"), expected);
    for (const auto &line : kvt_test::LoggedLines()) EXPECT_EQ(line.iLevel, 0);
}

TEST_F(DateTimeValue, InvalidDatesAreStoredAndNumberFormsTellThem) {
    CKVTDateTime dt;
    // SetDT checks the range of the date number and not the length of the month, so 30 February is
    // stored with result 0. GetDate then reports it as 0 in the forms 0 and 1, while the negative
    // forms return the stored parts unchecked: -1 counts the year from 1900 (107 for 2007), -2
    // writes it in full.
    EXPECT_EQ(dt.SetDT(20070230, 0), 0);
    EXPECT_EQ(dt.IsValid(), 0);
    EXPECT_EQ(dt.GetDate(0), 0);
    EXPECT_EQ(dt.GetDate(1), 0);
    EXPECT_EQ(dt.GetDate(-1), 1070230);
    EXPECT_EQ(dt.GetDate(-2), 20070230);
    EXPECT_EQ(dt.GetDT(), 0);

    dt = MakeDT(20070305, 140709);
    EXPECT_EQ(dt.GetDate(0), 20070305);
    // A form number without a meaning of its own, such as 5, gives the same result as form 0.
    EXPECT_EQ(dt.GetDate(5), 20070305);
    EXPECT_EQ(dt.GetDate(1), 1070305);
    EXPECT_EQ(dt.GetYear(), 2007);
    EXPECT_EQ(dt.GetTime(), 140709);
    EXPECT_EQ(dt.GetTimeSec(), 14 * 3600 + 7 * 60 + 9);
    EXPECT_EQ(dt.GetDT(), 20070305140709LL);

    // 24:00:00 ends its day: the date stays in the numbers.
    dt.SetTimeSec(86400);
    EXPECT_EQ(dt.GetTime(), 240000);
    EXPECT_EQ(dt.GetDate(0), 20070305);
    EXPECT_EQ(dt.GetDT(), 20070305240000LL);
}

TEST_F(DateTimeValue, SetDateAndTimeParts) {
    CKVTDateTime dt = MakeDT(20070305, 101112);
    EXPECT_EQ(dt.SetDate(8, 2, 29), 0);  // years below 100 are 20yy
    EXPECT_EQ(dt.GetDT(), 20080229101112LL);
    // A day that the month does not have gives -1 but is stored all the same. Parts that do not
    // fit into their bytes also give -1 but leave the value alone, which is why 20070229 is still
    // there after the next three calls.
    EXPECT_EQ(dt.SetDate(2007, 2, 29), -1);
    EXPECT_EQ(dt.GetDate(-2), 20070229);
    EXPECT_EQ(dt.SetDate(2156, 1, 1), -1);  // out of the year byte: unchanged
    EXPECT_EQ(dt.GetDate(-2), 20070229);
    EXPECT_EQ(dt.SetDate(2007, 258, 1), -1);  // would wrap to February
    // 261 would become 5 in a byte (261 - 256), a believable day of March, so the part must be
    // checked before it is narrowed.
    EXPECT_EQ(dt.SetDate(2007, 3, 261), -1);
    EXPECT_EQ(dt.GetDate(-2), 20070229);
    EXPECT_EQ(dt.SetDate(20070305), 0);
    EXPECT_EQ(dt.GetDT(), 20070305101112LL);
    // The text form goes further than the number form: it resets the time to midnight, where
    // SetDate(20070305) kept 10:11:12. A text that does not parse leaves both date and time as
    // they were.
    EXPECT_EQ(dt.SetDate("3/6/2007"), 0);
    EXPECT_EQ(dt.GetDT(), 20070306000000LL);
    EXPECT_EQ(dt.SetDate("2/30/2007"), -1);
    EXPECT_EQ(dt.GetDT(), 20070306000000LL);

    EXPECT_EQ(dt.SetTime(23, 59, 58), 0);
    EXPECT_EQ(dt.GetTime(), 235958);
    dt.SetTimeSec(3661);
    EXPECT_EQ(dt.GetTime(), 10101);

    // The result names the first part found wrong: -1 the hour, -2 the minute, -3 the second, and
    // -4 a time past 24:00:00. The parts are stored even then, so 250000 reads back as 250000 and
    // a caller has to look at the result.
    struct Case {
        int number, result, stored;
    } cases[] = {
        {126100, -2, 126100}, {240000, 0, 240000},  {240100, -4, 240100},
        {125961, -3, 125961}, {250000, -1, 250000}, {93000, 0, 93000},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(dt.SetTimeHMS(c.number), c.result) << c.number;
        EXPECT_EQ(dt.GetTime(), c.stored) << c.number;
    }
}

TEST_F(DateTimeValue, OleJulianUnixAnd64BitNumbers) {
    struct Ole {
        // OLE day numbers count from 1899-12-30, so 2 is 1900-01-01 and the fraction is the part
        // of the day: 0.75 is 18:00. In the fourth row about 0.009 seconds are missing to
        // midnight, and rounding to the second has to carry into the date as well.
        double ole;
        int result;
        std::int64_t dt;
    } oles[] = {
        {39146.75, 0, 20070305180000LL},
        {36526, 0, 20000101000000LL},
        {2, 0, 19000101000000LL},
        {39146.9999999, 0, 20070306000000LL},  // rounds up to the next midnight
        {1.5, -1, 0},                          // before 1900
        {-3, -1, 0},
        {1e12, -1, 0},
    };
    for (const Ole &o : oles) {
        // Starting from a filled value shows that a refused number does not leave the old date in
        // place: GetDT gives 0 afterwards.
        CKVTDateTime dt = MakeDT(20100101, 10101);
        EXPECT_EQ(dt.SetDTFloat(o.ole), o.result) << o.ole;
        EXPECT_EQ(dt.GetDT(), o.dt) << o.ole;
    }

    CKVTDateTime dt;
    // The result is the distance in days from today, here 2451545 - 2454165 = -2620, and not an
    // error code. It therefore depends on the fixed clock, and 0 means today.
    EXPECT_EQ(dt.SetDTJul(2451545), 2451545 - MakeDT(20070305, 0).GetJulian());
    EXPECT_EQ(dt.GetDT(), 20000101000000LL);
    EXPECT_EQ(dt.SetDTJul("2454165"), 0);  // today
    EXPECT_EQ(dt.GetDate(), 20070305);
    // Far-off day numbers stop at the first day the value holds.
    EXPECT_EQ(dt.SetDTJul(INT_MIN), INT_MIN);
    EXPECT_EQ(dt.GetDT(), 19000101000000LL);

    struct Jul {
        int date, julian;
    } juls[] = {{20000101, 2451545},
                {19000101, 2415021},
                {20070305, 2454165},
                {20000229, 2451604},
                {21551231, 2508522}};
    for (const Jul &j : juls) EXPECT_EQ(MakeDT(j.date, 0).GetJulian(), j.julian) << j.date;

    EXPECT_EQ(dt.SetDTUnix(1173103629), 0);  // 2007-03-05 14:07:09 UTC
    EXPECT_EQ(dt.GetDT(), 20070305140709LL);
    // Unix times are counted in UTC but stored as local time, so the offset of that day applies:
    // second 0 becomes 01:00 in winter time, and noon in June becomes 14:00 in summer time.
    SetZone("Europe/Berlin");
    EXPECT_EQ(dt.SetDTUnix(0), 0);
    EXPECT_EQ(dt.GetDT(), 19700101010000LL);
    EXPECT_EQ(dt.SetDTUnix(1183204800), 0);  // 2007-06-30 12:00 UTC, summer time
    EXPECT_EQ(dt.GetDT(), 20070630140000LL);

    EXPECT_EQ(dt.SetDT64("20070305093000"), 0);
    EXPECT_EQ(dt.GetDT(), 20070305093000LL);
    // Unlike SetDTUnix further down, this setter empties the value when the number is refused. The
    // filled value two lines below is there to prove it.
    EXPECT_EQ(dt.SetDT64("0"), -1);
    EXPECT_EQ(dt.IsEmpty(), 1);
    dt = MakeDT(20070305, 0);
    EXPECT_EQ(dt.SetDT64("-20070305093000"), -1);
    EXPECT_EQ(dt.IsEmpty(), 1);
    // The number is split by 1000000 into date and time. Here both halves are bad, and -2 shows
    // that the time is judged first. With a time part of 000000 the bad date is what remains,
    // hence -1.
    EXPECT_EQ(dt.SetDT64("99999999999999999"), -2);  // the time part 999999
    EXPECT_EQ(dt.SetDT64("99999999999000000"), -1);

    // Unix times beyond the years the value holds are refused, the value kept;
    // 10^10 seconds (the year 2286) lies beyond a nanosecond time point too.
    SetZone("UTC");
    const std::int64_t outside[] = {10000000000LL, -2208988801LL, 5869584000LL, INT64_MAX,
                                    INT64_MIN};
    for (std::int64_t t : outside) {
        dt = MakeDT(20070305, 0);
        EXPECT_EQ(dt.SetDTUnix(t), -1) << t;
        EXPECT_EQ(dt.GetDT(), 20070305000000LL) << t;
    }
    // A Julian day number beyond the int range is no day of 2007 (no wrapping).
    dt.SetDTJul("4297421461");  // 2^32 + the Julian day of 2007-03-05
    EXPECT_NE(dt.GetDate(), 20070305);

    // These two are the exact ends of the range, the first second of 1900 and the last second of
    // 2155. The table above holds the seconds just outside them, -2208988801 and 5869584000.
    EXPECT_EQ(dt.SetDTUnix(-2208988800LL), 0);
    EXPECT_EQ(dt.GetDT(), 19000101000000LL);
    EXPECT_EQ(dt.SetDTUnix(5869583999LL), 0);
    EXPECT_EQ(dt.GetDT(), 21551231235959LL);
}

TEST_F(DateTimeValue, SystemTimesAndNow) {
    kvt::SysTime st;
    st.iYear = 2007;
    st.iMonth = 3;
    st.iDay = 5;
    st.iHour = 14;
    st.iMinute = 7;
    st.iSecond = 9;
    st.iMilliseconds = 999;
    st.iDayOfWeek = 4;  // ignored
    CKVTDateTime dt;
    EXPECT_EQ(dt.SetDT(st), 0);
    EXPECT_EQ(dt.GetDT(), 20070305140709LL);
    kvt::SysTime back;
    dt.GetSYSTEMTIME(&back);
    EXPECT_EQ(back.iYear, 2007);
    EXPECT_EQ(back.iMonth, 3);
    EXPECT_EQ(back.iDay, 5);
    EXPECT_EQ(back.iHour, 14);
    // The weekday is worked out from the date: the 4 given on the way in does not come back. The
    // milliseconds are dropped, not rounded, so 999 does not push the second from 9 to 10.
    EXPECT_EQ(back.iDayOfWeek, 1);  // a Monday
    EXPECT_EQ(back.iMilliseconds, 0);
    st.iYear = 1899;
    EXPECT_EQ(dt.SetDT(st), -1);
    EXPECT_EQ(dt.GetDT(), 20070305140709LL);

    // Half an hour before midnight UTC makes the zone visible in the date too: Berlin is already
    // at 00:30 on 6 March, while SetNowGMT stays on the 5th. The 750 milliseconds must not round
    // the second up.
    FixUtc(2007, 3, 5, 23, 30, 0, 750);
    SetZone("Europe/Berlin");
    dt.SetNow();
    EXPECT_EQ(dt.GetDT(), 20070306003000LL);
    dt.SetDT(kvt::ClockNow());  // a file time
    EXPECT_EQ(dt.GetDT(), 20070306003000LL);
    dt.SetNowGMT();
    EXPECT_EQ(dt.GetDT(), 20070305233000LL);
}

TEST_F(DateTimeValue, AdjToLocalMovesUtcIntoTheZone) {
    SetZone("Europe/Berlin");
    // The last two rows are one second apart in UTC and an hour and one second apart in local
    // time, because the clocks go from 02:00 to 03:00 at 01:00 UTC. The offset must therefore be
    // looked up for the moment itself and not once per day.
    struct Case {
        int date, time;
        std::int64_t local;
    } cases[] = {
        {20070115, 120000, 20070115130000LL},
        {20071231, 233000, 20080101003000LL},  // across midnight and the year end
        {20070701, 120000, 20070701140000LL},  // summer time
        {20070325, 5959, 20070325015959LL},    // last second of winter time
        {20070325, 10000, 20070325030000LL},
    };
    for (const Case &c : cases) {
        CKVTDateTime dt = MakeDT(c.date, c.time);
        EXPECT_EQ(dt.AdjToLocal(), 0);
        EXPECT_EQ(dt.GetDT(), c.local) << c.date << " " << c.time;
    }
    CKVTDateTime empty;
    EXPECT_EQ(empty.AdjToLocal(), -1);
    EXPECT_EQ(empty.IsEmpty(), 1);

    // A local time outside the years 1900..2155 is refused and the UTC value kept.
    struct Edge {
        const char *zone;
        // Berlin is ahead of UTC and would move the first case into 2156; New York is behind and
        // would move the second into 1899.
        int date, time;
    } edges[] = {{"Europe/Berlin", 21551231, 233000}, {"America/New_York", 19000101, 10000}};
    for (const Edge &e : edges) {
        SetZone(e.zone);
        CKVTDateTime dt = MakeDT(e.date, e.time);
        EXPECT_EQ(dt.AdjToLocal(), -1) << e.zone;
        EXPECT_EQ(dt.GetDT(), e.date * 1000000LL + e.time) << e.zone;
    }
}

TEST_F(DateTimeValue, SequenceNumbersRoundTripEveryDay) {
    // A year takes 370 numbers, more than it has days, and February counts 29 days in each year.
    // So 1 March 1900 is 61 although it is the 60th day, and 1 January 1901 is 370 + 1. The
    // numbers grow with the date but have gaps, so their difference is not a number of days.
    EXPECT_EQ(MakeDT(19000101, 0).GetSeqNbr(), 1);
    EXPECT_EQ(MakeDT(19000301, 0).GetSeqNbr(), 61);
    EXPECT_EQ(MakeDT(19010101, 0).GetSeqNbr(), 371);
    CKVTDateTime dt = MakeDT(19000101, 123456);
    int last = 0;
    while (true) {
        int seq = dt.GetSeqNbr();
        EXPECT_GT(seq, last);
        last = seq;
        // The date differs from the one expected and the time is the same, so the comparison of
        // GetDT proves that the date is replaced and the time left alone.
        CKVTDateTime back = MakeDT(20000101, 123456);
        ASSERT_EQ(back.SetDTFromSeq(seq), 0) << dt.GetDate();
        ASSERT_EQ(back.GetDT(), dt.GetDT());
        // ShiftDate stops at 2155-12-31, so without this exit before the shift the loop would
        // never end.
        if (dt.GetDate() == 21551231) break;
        dt.ShiftDate(1);
    }
    CKVTDateTime odd;
    EXPECT_EQ(odd.SetDTFromSeq(370 * 107 + 368), 0);  // beyond 366: December
    EXPECT_EQ(odd.GetDate(), 20071202);
    EXPECT_EQ(odd.SetDTFromSeq(370 * 107), -1);  // day 0
    EXPECT_EQ(CKVTDateTime().TestSeqNbr(), 0);
}

TEST_F(DateTimeValue, DateFloatAndIntervalIndex) {
    CKVTDateTime a = MakeDT(20070305, 140709);
    // A month counts as 31 days here, which keeps the order but not the distance: 31 March gives 3
    // * 31 + 31 = 124, and 1 April gives 125. The seconds of the day are added as a fraction,
    // 50829 of 86400.
    EXPECT_FLOAT_EQ(a.GetDateFloat(), 107000 + 3 * 31 + 5 + 50829.0f / 86400);
    EXPECT_LT(MakeDT(20070305, 0).GetDateFloat(), MakeDT(20070306, 0).GetDateFloat());
    EXPECT_LT(MakeDT(20070331, 0).GetDateFloat(), MakeDT(20070401, 0).GetDateFloat());

    // The index is yymmdd times 10000 plus the slot of the day. 14:07:09 is second 50829, and
    // 50829 / 300 gives slot 169. With an offset of 60 the slot is (50829 + 60) / 60 = 848.
    EXPECT_EQ(a.GetIntervalIdx(300, 0), 703050169LL);
    EXPECT_EQ(a.GetIntervalIdx(60, 60), 703050848LL);
    // Late years do not overflow 32 bits.
    EXPECT_EQ(MakeDT(20991231, 235959).GetIntervalIdx(1, 0), 9912310000LL + 86399);
    // A negative offset before midnight gives the slot before the day's first.
    EXPECT_EQ(MakeDT(20070305, 0).GetIntervalIdx(300, -1), 703050000LL - 1);
}

TEST_F(DateTimeValue, ShiftDateAndTimeRollOverMonthsYearsAndBounds) {
    // The row with -36524 days goes from 2000 back to the first day the value can hold. Beyond
    // either end the date stays on the last possible day instead of wrapping in the year byte.
    struct Case {
        int date, days, expected;
    } cases[] = {
        {20070228, 1, 20070301},      {20080228, 1, 20080229},  {20080229, 1, 20080301},
        {20071231, 1, 20080101},      {20080101, -1, 20071231}, {20080301, -1, 20080229},
        {20070301, -1, 20070228},     {20070305, 0, 20070305},  {20070305, 366, 20080305},
        {20000101, -36524, 19000101}, {19000101, -1, 19000101}, {21551231, 1, 21551231},
        {21551230, 5, 21551231},
    };
    for (const Case &c : cases) {
        CKVTDateTime dt = MakeDT(c.date, 120000);
        dt.ShiftDate(c.days);
        EXPECT_EQ(dt.GetDT(), c.expected * 1000000LL + 120000) << c.date << " " << c.days;
    }
    // A stored 30 February rolls over into March.
    CKVTDateTime odd = MakeDT(20070230, 0);
    // The days past the end of February are not carried over: the result is 1 March and not the
    // 3rd.
    odd.ShiftDate(1);
    EXPECT_EQ(odd.GetDate(), 20070301);

    struct TCase {
        int date, time;
        std::int64_t seconds, expected;
    } tcases[] = {
        {20070305, 235950, 20, 20070306000010LL},
        {20070305, 10, -20, 20070304235950LL},
        {20070101, 0, -1, 20061231235959LL},
        {20070305, 120000, 86400 * 3 + 1, 20070308120001LL},
        {20070305, 120000, -86400 * 2, 20070303120000LL},
        {20070305, 120000, 0, 20070305120000LL},
    };
    for (const TCase &c : tcases) {
        CKVTDateTime dt = MakeDT(c.date, c.time);
        dt.ShiftTime(c.seconds);
        EXPECT_EQ(dt.GetDT(), c.expected) << c.date << " " << c.time << " " << c.seconds;
    }
    CKVTDateTime end = MakeDT(20070305, 0);
    // The stored 24:00:00 counts as 86400 seconds of 5 March, so one more second lands on 00:00:01
    // of the 6th.
    end.SetTimeSec(86400);
    end.ShiftTime(1);
    EXPECT_EQ(end.GetDT(), 20070306000001LL);

    // At the ends of the range a shift stops at the first or last second and never
    // turns the time of day the other way; no sum overflows on the way.
    struct ECase {
        int date, time;
        std::int64_t seconds, expected;
    } ecases[] = {
        {19000101, 10, -20, 19000101000000LL},
        {19000101, 10, -10, 19000101000000LL},
        {19000102, 0, -86401, 19000101000000LL},
        {21551231, 235950, 20, 21551231235959LL},
        {21551230, 120000, 86400 * 2, 21551231235959LL},
        {20070305, 120000, INT64_MAX, 21551231235959LL},
        {20070305, 120000, INT64_MIN, 19000101000000LL},
        {20070305, 120000, INT64_MAX - 1, 21551231235959LL},
        {21551231, 235959, 0, 21551231235959LL},
    };
    // Stopping the date alone would not do: 30 December 2155 12:00 plus two days would then stay
    // at 12:00 on the 31st, so the time must go to 23:59:59 too. INT64_MAX cannot take the seconds
    // of the day on top, and INT64_MIN has no positive counterpart.
    for (const ECase &c : ecases) {
        CKVTDateTime dt = MakeDT(c.date, c.time);
        dt.ShiftTime(c.seconds);
        EXPECT_EQ(dt.GetDT(), c.expected) << c.date << " " << c.time << " " << c.seconds;
    }

    // An infinite number of days takes the date to its end and keeps the time.
    struct FCase {
        double days;
        std::int64_t expected;
    } fcases[] = {
        {HUGE_VAL, 21551231120000LL},
        {-HUGE_VAL, 19000101120000LL},
        {1e300, 21551231120000LL},
        {std::nan(""), 20070305120000LL},
    };
    // Turning a double that is too large, infinite or NaN into an integer is undefined in C++, so
    // the limits have to be applied before the conversion. NaN has no direction and leaves the
    // date alone.
    for (const FCase &c : fcases) {
        CKVTDateTime dt = MakeDT(20070305, 120000);
        dt.ShiftDate(c.days);
        EXPECT_EQ(dt.GetDT(), c.expected) << c.days;
    }
}

TEST_F(DateTimeValue, FileTimes) {
    kvt_test::TempDrive drive;
    ASSERT_TRUE(kvt_test::WriteFileBytes(drive.Path("a.txt"), "x"));
    // 2007-03-05 14:07:09.5 UTC (the half second keeps the clocks' drift out).
    auto when =
        std::filesystem::file_time_type::clock::now() -
        (std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(1173103629)) +
        std::chrono::milliseconds(500);
    // The file clock may have another epoch than the system clock, so the time point is formed as
    // a distance from now. The two clocks are read one after the other, and the added half second
    // keeps that gap from changing the second.
    std::filesystem::last_write_time(drive.Path("a.txt"), when);
    SetZone("Europe/Berlin");

    CKVTDateTime dt = MakeDT(20000101, 0);
    EXPECT_EQ(dt.SetDTFile("C:/a.txt", 'M'), 0);
    EXPECT_EQ(dt.GetDT(), 20070305150709LL);
    // Neither the case of the path nor that of the letter matters.
    EXPECT_EQ(dt.SetDTFile("c:/A.TXT", 's'), 0);
    EXPECT_EQ(dt.GetDT(), 20070305150709LL);
    // The access time may be changed by the system, so only its validity is checked.
    EXPECT_EQ(dt.SetDTFile("C:/a.txt", 'a'), 0);
    EXPECT_EQ(dt.IsValid(), 1);
    int created = dt.SetDTFile("C:/a.txt", 'C');
    // Not every file system records when a file was created. -2 stands for a time that cannot be
    // had, and the value is then not valid.
    EXPECT_TRUE(created == 0 || created == -2) << created;
    EXPECT_EQ(dt.IsValid(), created == 0 ? 1 : 0);

    EXPECT_EQ(dt.SetDTFile("C:/missing.txt", 'M'), -1);
    EXPECT_EQ(dt.IsEmpty(), 1);
    dt = MakeDT(20000101, 0);
    // An unknown letter is no error by its result, but it empties the value, so callers cannot
    // rely on the 0 alone.
    EXPECT_EQ(dt.SetDTFile("C:/a.txt", 'x'), 0);
    EXPECT_EQ(dt.IsEmpty(), 1);
    EXPECT_EQ(dt.SetDTFile(nullptr, 'M'), -1);
}

TEST_F(DateTimeValue, FileTimesBeyondTheRangeOfTheValue) {
    // A file written in 2300, beyond the nanosecond time point's 2262 and the
    // value's 2155: no time the value can hold, so -2 and the empty value.
    kvt_test::TempDrive drive;
    const std::string path = drive.Path("late.txt");
    ASSERT_TRUE(kvt_test::WriteFileBytes(path, "x"));
    const time_t late = static_cast<time_t>(10413792000LL);
    struct timespec times[2] = {{late, 0}, {late, 0}};
    struct stat st;
    // The time is read back because a file system may accept the call and still store a nearer
    // time. The test would then check an ordinary date and fail for no reason in the value.
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0 || stat(path.c_str(), &st) != 0 ||
        st.st_mtime != late)
        GTEST_SKIP() << "the file system keeps no time of 2300";
    for (char letter : {'M', 'S', 'A'}) {
        CKVTDateTime dt = MakeDT(20000101, 0);
        EXPECT_EQ(dt.SetDTFile("C:/late.txt", letter), -2) << letter;
        EXPECT_EQ(dt.IsEmpty(), 1) << letter;
    }
}

}  // namespace
