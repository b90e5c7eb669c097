/*
 * Checks the offset of US Eastern time from UTC, first at given instants and then through
 * CKVTDateTime as it reads the current time. The later tests first choose a machine zone with
 * SetZone and pin the clock with FixUtc, then call the setters, so their results depend on both
 * settings. The fixture undoes the two after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "Core/Time/EasternTime.h"
#include "Core/Time/KVTDateTime.h"
#include "tests/Support/TestClock.h"

namespace {

using kvt_test::FixUtc;
using kvt_test::SetZone;

class EasternTime : public ::testing::Test {
  protected:
    // The zone and the fixed clock live outside the fixture object, so without this reset they
    // would carry over into the next test.
    void TearDown() override {
        kvt::ClearFixedClock();
        SetZone("UTC");
    }
};

TEST_F(EasternTime, UnixSecondsOfUtcCalendarTimes) {
    EXPECT_EQ(UtcToUnixSeconds(1970, 1, 1, 0, 0, 0), 0);
    EXPECT_EQ(UtcToUnixSeconds(2000, 1, 1, 0, 0, 0), 946684800);
    EXPECT_EQ(UtcToUnixSeconds(2007, 3, 5, 14, 7, 9), 1173103629);
    EXPECT_EQ(UtcToUnixSeconds(1900, 1, 1, 0, 0, 0), -2208988800LL);
    // Month 13 carries over into January of the next year.
    EXPECT_EQ(UtcToUnixSeconds(2007, 13, 1, 0, 0, 0), UtcToUnixSeconds(2008, 1, 1, 0, 0, 0));
    // INT_MIN lies 2147483649 months before month 0's successor, January. Floor division by 12
    // gives -178956971 years with 3 months left over, hence April. Subtracting 1 from the month in
    // int would already overflow.
    EXPECT_EQ(UtcToUnixSeconds(2007, INT_MIN, 1, 0, 0, 0),
              UtcToUnixSeconds(2007 - 178956971, 4, 1, 0, 0, 0));

    // Instants far beyond any calendar give the standard offset, without overflow.
    for (std::int64_t t : {INT64_MIN, INT64_MIN + 1, INT64_MAX, INT64_MAX - 18000})
        EXPECT_EQ(GetEasternOffsetAt(t), -18000) << t;
}

// Daylight saving starts at 07:00 UTC (2:00 EST) and ends at 06:00 UTC (2:00 EDT).
TEST_F(EasternTime, DaylightSavingSwitchesOfBothRuleEras) {
    struct Switch {
        int year, startMonth, startDay, endMonth, endDay;
    } switches[] = {
        {1999, 4, 4, 10, 31},  // first Sunday of April, last Sunday of October
        {2006, 4, 2, 10, 29}, {2007, 3, 11, 11, 4},  // second Sunday of March, first Sunday of
                                                     // November
        {2008, 3, 9, 11, 2},  {2015, 3, 8, 11, 1},  {2021, 3, 14, 11, 7},
    };
    for (const Switch &s : switches) {
        std::int64_t start = UtcToUnixSeconds(s.year, s.startMonth, s.startDay, 7, 0, 0);
        std::int64_t end = UtcToUnixSeconds(s.year, s.endMonth, s.endDay, 6, 0, 0);
        // The start instant already belongs to summer time and the end instant no longer does. One
        // second on either side is enough to tell an inclusive bound from an exclusive one.
        EXPECT_EQ(GetEasternOffsetAt(start - 1), -18000) << s.year;
        EXPECT_EQ(GetEasternOffsetAt(start), -14400) << s.year;
        EXPECT_EQ(GetEasternOffsetAt(end - 1), -14400) << s.year;
        EXPECT_EQ(GetEasternOffsetAt(end), -18000) << s.year;
        EXPECT_EQ(IsEasternDaylightTime(start), 1);
        EXPECT_EQ(IsEasternDaylightTime(end), 0);
        EXPECT_EQ(GetEasternOffsetAt(s.year, 1, 1, 0, 0, 0), -18000);
        EXPECT_EQ(GetEasternOffsetAt(s.year, 7, 1, 12, 0, 0), -14400);
        EXPECT_EQ(GetEasternOffsetAt(s.year, 12, 31, 23, 59, 59), -18000);
    }
    // Between the old and the new rule: a week in March 2007 and 2006.
    EXPECT_EQ(GetEasternOffsetAt(2007, 3, 20, 12, 0, 0), -14400);
    EXPECT_EQ(GetEasternOffsetAt(2006, 3, 20, 12, 0, 0), -18000);
    // In 2007 summer time lasts until 4 November, so the 3rd still has four hours' offset; in 2006
    // it ended on 29 October.
    EXPECT_EQ(GetEasternOffsetAt(2007, 11, 3, 12, 0, 0), -14400);
    EXPECT_EQ(GetEasternOffsetAt(2006, 11, 3, 12, 0, 0), -18000);
}

// SetNowEST across the switches gives the same Eastern time in every machine zone.
TEST_F(EasternTime, NowInEasternTimeIgnoresTheMachineZone) {
    struct Case {
        int y, mo, d, h, mi, s;
        std::int64_t eastern;
    } cases[] = {
        {2007, 3, 11, 6, 59, 59, 20070311015959LL},  {2007, 3, 11, 7, 0, 0, 20070311030000LL},
        {2007, 11, 4, 5, 59, 59, 20071104015959LL},  {2007, 11, 4, 6, 0, 0, 20071104010000LL},
        {2006, 4, 2, 6, 59, 59, 20060402015959LL},   {2006, 4, 2, 7, 0, 0, 20060402030000LL},
        {2006, 10, 29, 5, 59, 59, 20061029015959LL}, {2006, 10, 29, 6, 0, 0, 20061029010000LL},
        {2007, 1, 1, 3, 0, 0, 20061231220000LL},
    };
    for (const char *zone : {"UTC", "Europe/Berlin", "America/New_York", "Asia/Tokyo"}) {
        SetZone(zone);
        for (const Case &c : cases) {
            // In March 2007 one second of UTC takes Eastern time from 01:59:59 to 03:00:00. In
            // November it goes from 01:59:59 back to 01:00:00, so the hour from 1:00 occurs twice
            // and the Eastern value alone does not identify the instant.
            FixUtc(c.y, c.mo, c.d, c.h, c.mi, c.s);
            CKVTDateTime dt;
            dt.SetNowEST();
            EXPECT_EQ(dt.GetDT(), c.eastern) << zone << " " << c.eastern;
            EXPECT_EQ(GetEasternOffset(), GetEasternOffsetAt(c.y, c.mo, c.d, c.h, c.mi, c.s));
            dt.SetNowGMT();
            // GetDT packs the time as decimal YYYYMMDDHHMMSS. The LL factors are needed because
            // 2007 * 10000000000 does not fit in an int.
            EXPECT_EQ(dt.GetDT(), c.y * 10000000000LL + c.mo * 100000000LL + c.d * 1000000LL +
                                      c.h * 10000 + c.mi * 100 + c.s);
        }
    }
}

TEST_F(EasternTime, EasternKeywordsOfTheTextSetters) {
    SetZone("Europe/Berlin");
    FixUtc(2007, 3, 6, 3, 0, 0);  // 2007-03-05 22:00:00 EST, 04:00 in Berlin
    CKVTDateTime dt;
    EXPECT_EQ(dt.SetDT("TodayEST"), 0);
    EXPECT_EQ(dt.GetDT(), 20070305000000LL);
    EXPECT_EQ(dt.SetDT("LIVE"), 0);
    EXPECT_EQ(dt.GetDT(), 20070305000000LL);
    EXPECT_EQ(dt.SetDT("nowest"), 0);
    EXPECT_EQ(dt.GetDT(), 20070305220000LL);
    // Without the EST suffix the keyword follows the machine zone, and in Berlin it is already 6
    // March.
    EXPECT_EQ(dt.SetDT("Today"), 0);
    EXPECT_EQ(dt.GetDT(), 20070306000000LL);
    // SetTime replaces only the time of day. The Berlin date from the line before stays, so the
    // result mixes 6 March with the Eastern 22:00.
    EXPECT_EQ(dt.SetTime("NowEST"), 0);
    EXPECT_EQ(dt.GetDT(), 20070306220000LL);
}

TEST_F(EasternTime, OffsetOfTheLocalTimeFromEasternTime) {
    struct Case {
        const char *zone;
        int y, mo, d;
        int offset;
    } cases[] = {
        {"America/New_York", 2007, 1, 15, 0},   {"America/New_York", 2007, 7, 15, 0},
        {"Europe/Berlin", 2007, 1, 15, -21600}, {"Europe/Berlin", 2007, 7, 15, -21600},
        {"Europe/Berlin", 2007, 3, 20, -18000},  // US summer time, Berlin still in winter
        {"UTC", 2007, 1, 15, -18000},           {"UTC", 2007, 7, 15, -14400},
        {"Asia/Tokyo", 2007, 7, 15, -46800},
    };
    for (const Case &c : cases) {
        SetZone(c.zone);
        FixUtc(c.y, c.mo, c.d, 12, 0, 0);
        // The offset is Eastern minus local time. Tokyo is 9 hours ahead of UTC and New York 4
        // behind it in July, so -14400 - 32400 = -46800.
        EXPECT_EQ(CKVTDateTime::GetESTOffsetSec(), c.offset) << c.zone << " " << c.mo;
    }
}

}  // namespace
