/*
 * Checks how date and time values are written as text and read back, with the clock fixed so that
 * words such as Now and dates without a year have one right answer. Tables pair a text with the
 * result code and the value left behind, since a refused text may still have stored its time. The
 * static parsers return a packed number or a small error code, and the setters built around such
 * texts are checked through GetDT. Locale changes act on the whole process, so the tests that make
 * them put the old state back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

#include "Core/Time/EasternTime.h"
#include "Core/Time/KVTDateTime.h"
#include "Core/Text/Txt.h"
#include "tests/Support/FixedUtcTest.h"
#include "tests/Support/ScopedGermanLocale.h"
#include "tests/Support/TestClock.h"
#include "tests/Support/TestLogHook.h"

namespace {

using kvt_test::FixUtc;
using kvt_test::MakeDT;
using kvt_test::SetZone;

// Returns a copy, because the characters belong to the local CTxt and end with it. The result of
// GetTxt is dropped, so a bad form code would show up as an empty text.
std::string Txt(const CKVTDateTime &dt, int code) {
    CTxt out;
    dt.GetTxt(out, code);
    return std::string(static_cast<const char *>(out));
}

// Local time (zone UTC) is fixed at 2007-03-05 14:07:09.250, which is 09:07:09 EST.
class DateTimeText : public kvt_test::CFixedUtcTest {
  protected:
    // The milliseconds matter to one text alone, the current time with a .250 at its end; the
    // value itself holds whole seconds.
    DateTimeText() : CFixedUtcTest(250) {}
};

TEST_F(DateTimeText, EveryFormCode) {
    CKVTDateTime dt = MakeDT(20070305, 140709);
    // The place in the array is the form code, so a text put in the middle would shift the meaning
    // of those after it. Form 28 is encoded for a URL: + stands for a blank and %2C for the comma.
    const char *expected[31] = {
        "20070305 14:07:09",
        "20070305",
        "14:07:09",
        "3/5/07 14:07:09",
        "3/5/07",
        "14:07",
        "3/5/2007",
        "02:07:09PM",
        "02:07PM",
        "3/5/2007 14:07:09",
        "20070305_140709",
        "140709",
        "03/05/2007",
        "03/05/2007 14:07",
        "03/05",
        "03/05/2007 02:07PM",
        "03/05/2007 02:07:09PM",
        "03/05/2007 14:07:09",
        "3/5/2007,14:07:09",
        "03/05/2007|14:07:09",
        "3/2007",
        "2007-Q1",
        "Mar/2007",
        "Mar/07",
        "03/05/2007,14:07:09",
        "03/05/2007,14:07",
        "3/5",
        "3/5/2007 14:07",
        "Mar+5%2C+2007",
        "Mar/5/2007 14:07:09",
        "2007/3/5",
    };
    for (int code = 0; code <= 30; ++code) {
        CTxt out;
        // The result is the length of the text written, which leaves -1 free for an unknown code.
        // In that case the text already in the buffer stays untouched.
        EXPECT_EQ(dt.GetTxt(out, code), static_cast<int>(strlen(expected[code]))) << code;
        EXPECT_STREQ(static_cast<const char *>(out), expected[code]) << code;
        std::string s;
        dt.GetStr(s, code);
        EXPECT_EQ(s, expected[code]) << code;
    }
    CTxt out("keep");
    EXPECT_EQ(dt.GetTxt(out, 31), -1);
    EXPECT_EQ(dt.GetTxt(out, -1), -1);
    EXPECT_STREQ(static_cast<const char *>(out), "keep");

    // The quarter is (month - 1) / 3 + 1 in whole numbers: November gives 10 / 3 + 1 = 4 and July,
    // the first month of its quarter, 6 / 3 + 1 = 3.
    EXPECT_EQ(Txt(MakeDT(20071105, 0), 21), "2007-Q4");
    EXPECT_EQ(Txt(MakeDT(20070705, 0), 21), "2007-Q3");
    EXPECT_EQ(Txt(MakeDT(20071205, 0), 29), "Dec/5/2007 00:00:00");
    CKVTDateTime bad = MakeDT(20070305, 0);
    // The month is written straight into the field to get past the checks of the setters. The
    // writer must not use it as an index into the month names, and shows ?13 instead.
    bad.m_nMonth = 13;
    EXPECT_EQ(Txt(bad, 22), "?13/2007");
}

TEST_F(DateTimeText, TwelveHourForms) {
    // The hour after midnight is written as 00 and not as 12, while the hour after noon is 12.
    // 24:00:00 comes out like 00:00:00, so these forms lose the difference between the end of a
    // day and its start.
    struct Case {
        int time;
        const char *form7, *form8;
    } cases[] = {
        {5, "00:00:05AM", "00:00AM"},      {500, "00:05:00AM", "00:05AM"},
        {113000, "11:30:00AM", "11:30AM"}, {123000, "12:30:00PM", "12:30PM"},
        {130000, "01:00:00PM", "01:00PM"}, {235959, "11:59:59PM", "11:59PM"},
        {240000, "00:00:00AM", "00:00AM"},
    };
    for (const Case &c : cases) {
        CKVTDateTime dt = MakeDT(20070305, 0);
        // SetTimeHMS is used here because it stores 240000 as it stands.
        dt.SetTimeHMS(c.time);
        EXPECT_EQ(Txt(dt, 7), c.form7) << c.time;
        EXPECT_EQ(Txt(dt, 8), c.form8) << c.time;
        EXPECT_EQ(Txt(dt, 15), std::string("03/05/2007 ") + c.form8) << c.time;
        EXPECT_EQ(Txt(dt, 16), std::string("03/05/2007 ") + c.form7) << c.time;
    }
}

TEST_F(DateTimeText, ParseDateText) {
    // Errors are -1 for the year or a text that is no date, -2 for the month and -3 for the day.
    // Two-digit years up to 69 belong to 20yy and from 70 on to 19yy. Eight digits in a row have a
    // lower bound of their own: 18000101 passes, while 1899-01-01 is refused. A date without a
    // year takes it from the fixed clock.
    struct Case {
        const char *text;
        int expected;
    } cases[] = {
        {"20070305", 20070305},
        {"18000101", 18000101},
        {"29991231", 29991231},
        {"2007-03-05", 20070305},
        {"99-12-31", 19991231},
        {"05-1-2", 20050102},
        {"69-1-2", 20690102},
        {"70-1-2", 19700102},
        {"2007-02-29", -3},
        {"2008-02-29", 20080229},
        {"2007-13-01", -2},
        {"2007-00-01", -2},
        {"1899-01-01", -1},
        {"070305", 20070305},
        {"991231", 19991231},
        {"30000101", -1},
        {"abc", -1},
        {"", -1},
        {"3/5/2007", 20070305},
        {"3/5/07", 20070305},
        {"3/5/70", 19700305},
        {"3/5", 20070305},
        {"12/31/1899", -1},
        {"13/1/2007", -2},
        {"2/30/2007", -3},
        {"2/29/2008", 20080229},
        {"0/5/2007", -2},
    };
    for (const Case &c : cases) EXPECT_EQ(ParseDateText(c.text), c.expected) << c.text;
    EXPECT_EQ(ParseDateText(nullptr), -1);
}

TEST_F(DateTimeText, ParseTimeText) {
    // One or two digits are an hour, so 9 is 90000, but 24 is no hour and is read as 24 minutes
    // past midnight, 2400. With AM an hour of 12 becomes 0; with PM the hours below 12 gain 12, so
    // 0015 PM is 121500. The errors are -1 for the hour, -2 for the minute and -3 for the second.
    struct Case {
        const char *text;
        int expected;
    } cases[] = {
        {"9", 90000},         {"930", 93000},      {"093000", 93000},
        {"23", 230000},       {"2359", 235900},    {"", 0},
        {"12:15 PM", 121500}, {"1:15 pm", 131500}, {"10:30:00 PM", 223000},
        {"12:30 AM", 3000},   {"12:30 am", 3000},  {"11:30 AM", 113000},
        {"0:30", 3000},       {"12:30", 123000},   {"9 PM", 210000},
        {"24:00", -1},        {"-1:00", -1},       {"12:60", -2},
        {"1:2:60", -3},       {"1:2:3", 10203},    {"23:59:59", 235959},
        {"-5", -1},           {"-2147483648", -1},
        // Digits are read by their count: leading zeros make HHMM and HHMMSS.
        {"0015", 1500},       {"001500", 1500},    {"000001", 1},
        {"0023", 2300},       {"002359", 2359},    {"0930", 93000},
        {"09", 90000},        {"00", 0},           {"0000", 0},
        {"24", 2400},         {"0015 PM", 121500},
    };
    for (const Case &c : cases) EXPECT_EQ(ParseTimeText(c.text), c.expected) << c.text;
}

TEST_F(DateTimeText, SetDTFromText) {
    // Zero is success, -1 a refused date, -2 a refused time, and -3 a text that holds neither. The
    // start value tells what was touched: after -2 and -3 it is unchanged, but after -1 the time
    // may be new, as with 10:30, which keeps 3 February 2001 and returns -1. Key words count as
    // whole words without regard to case or outer blanks, so Nowhere is not Now. Empty text is a
    // success that empties the value.
    struct Case {
        const char *text;
        int result;
        std::int64_t dt;  // the value afterwards, from 2001-02-03 04:05:06
    } cases[] = {
        {"", 0, 0},
        {"  \t ", 0, 0},
        {"Today", 0, 20070305000000LL},
        {"now", 0, 20070305140709LL},
        {"NOW", 0, 20070305140709LL},
        {" Now ", 0, 20070305140709LL},
        {"NowEST", 0, 20070305090709LL},
        {"TodayEST", 0, 20070305000000LL},
        {"live", 0, 20070305000000LL},
        {"Nowhere", -3, 20010203040506LL},
        {"3/5/2007 10:30:00 PM", 0, 20070305223000LL},
        {"3/5/2007 12:30:00 AM", 0, 20070305003000LL},
        {"3/5/2007  10:30", 0, 20070305103000LL},
        {"2007-03-05", 0, 20070305000000LL},
        {"20070305 093000", 0, 20070305093000LL},
        {"20070305 001500", 0, 20070305001500LL},
        {"20070305 0015", 0, 20070305001500LL},
        {"3/5", 0, 20070305000000LL},
        {"10:30", -1, 20010203103000LL},  // a time alone keeps the date
        {"10:30 PM", -1, 20010203223000LL},
        {"0:30", -1, 20010203003000LL},
        {"abc", -3, 20010203040506LL},
        {"0", -3, 20010203040506LL},
        {"2/30/2007", -1, 20010203040506LL},
        {"3/5/2007 25:00", -2, 20010203040506LL},
        {"12/31/2156", -1, 20010203000000LL},  // beyond the year byte; time 0 stored
        {"21560101", -1, 20010203000000LL},
    };
    for (const Case &c : cases) {
        // A fresh value for each row, since a row that changes it would otherwise decide what the
        // next one starts from.
        CKVTDateTime dt = MakeDT(20010203, 40506);
        EXPECT_EQ(dt.SetDT(c.text), c.result) << c.text;
        EXPECT_EQ(dt.GetDT(), c.dt) << c.text;
    }
    CKVTDateTime dt;
    // The cast selects the text overload, as SetDT also takes other types. A null text acts like
    // an empty one.
    EXPECT_EQ(dt.SetDT(static_cast<const char *>(nullptr)), 0);
    EXPECT_EQ(dt.IsEmpty(), 1);

    // At most 1000 characters are read: the date is cut off from its time.
    std::string longText = "3/5/2007" + std::string(992, ' ') + "10:30";
    // The 8 characters of the date and 992 blanks make exactly 1000, so the time begins at the
    // first character that is no longer read. The result is still 0, because a date without a time
    // is complete.
    EXPECT_EQ(dt.SetDT(longText.c_str()), 0);
    EXPECT_EQ(dt.GetDT(), 20070305000000LL);

    EXPECT_EQ(dt.SetDTCheck("3/5/2007 10:30"), 0);
    // SetDTCheck also asks whether the value is valid afterwards. That matters for eight digits in
    // a row, whose day is not compared with the length of the month when they are read.
    EXPECT_EQ(dt.SetDTCheck("abc"), -1);
    EXPECT_EQ(dt.SetDTCheck("20070230"), -1);  // stored, but not valid
}

TEST_F(DateTimeText, TextFormsReadBack) {
    // The codes are those with a full date. Forms without a year or a day could not give the date
    // back, and those with the time alone have none.
    const int codes[] = {0, 1, 3, 4, 6, 9, 12, 13, 15, 16, 17, 27};
    // 1970-01-01 and 2069-12-31 are the two ends of the window for two-digit years, which the
    // forms 3 and 4 rely on.
    const int dates[] = {20070305, 19700101, 20691231, 20080229};
    // Midnight, 00:05, noon and 12:30 are the times at which the AM and PM forms are easiest to
    // get wrong.
    const int times[] = {0, 500, 120000, 123000, 130509, 235900};
    for (int code : codes) {
        for (int date : dates) {
            for (int time : times) {
                CKVTDateTime dt = MakeDT(date, time);
                std::string text = Txt(dt, code);
                CKVTDateTime back;
                ASSERT_EQ(back.SetDT(text.c_str()), 0) << code << " " << text;
                // Forms without seconds or without a time read back what they hold.
                CKVTDateTime want = dt;
                // 13:05:09 is the time that makes this line necessary: these forms write 13:05 or
                // 01:05PM, and the 9 seconds cannot come back.
                if (code == 13 || code == 15 || code == 27) want.m_nSecond = 0;
                if (code == 1 || code == 4 || code == 6 || code == 12) want.SetTime(0, 0, 0);
                EXPECT_EQ(back.GetDT(), want.GetDT()) << code << " " << text;
            }
        }
    }
}

TEST_F(DateTimeText, SetTimeFromText) {
    // The words mean something else here than in SetDT: today gives the current time and not
    // midnight, and LIVE gives the Eastern time, 09:07:09. A refused time returns -2 and keeps the
    // old one, and the date is left alone in every row.
    struct Case {
        const char *text;
        int result, time;
    } cases[] = {
        {"", 0, 0},
        {"10:30", 0, 103000},
        {"12:30 PM", 0, 123000},
        {"01:30 PM", 0, 133000},
        {"12:30 AM", 0, 3000},
        {"0:30", 0, 3000},
        {"930", 0, 93000},
        {"Now", 0, 140709},
        {"today", 0, 140709},
        {"NowEST", 0, 90709},
        {"LIVE", 0, 90709},
        {"25:00", -2, 40506},
        {"250000", -2, 40506},
    };
    for (const Case &c : cases) {
        CKVTDateTime dt = MakeDT(20010203, 40506);
        EXPECT_EQ(dt.SetTime(c.text), c.result) << c.text;
        EXPECT_EQ(dt.GetTime(), c.time) << c.text;
        EXPECT_EQ(dt.GetDate(), 20010203) << c.text;
    }
    CKVTDateTime dt = MakeDT(20010203, 40506);
    EXPECT_EQ(dt.SetTime(static_cast<const char *>(nullptr)), 0);
    EXPECT_EQ(dt.GetTime(), 0);
    // The two refusals come from different places. 25:00 is turned down while it is parsed, and
    // the error code -1 is what gets logged; 250000 comes through as a number and is then refused
    // by its range. The null text above logs nothing.
    std::vector<std::string> logged = {"Invalid Time: -1", "Invalid Time: 250000"};
    EXPECT_EQ(kvt_test::LoggedTexts("DateTime"), logged);
}

TEST_F(DateTimeText, DateAlpha) {
    // The results 1, 2 and 3 stand for a bad year, month and day and cannot be mistaken for a
    // date, which has eight digits. Texts with dashes are read as day, month, year whatever the
    // field numbers say: 05-Mar-07 is 5 March although the year field is 1. The field numbers,
    // counted from 1, apply to the rows split at a blank. A month name may be cut short, but March
    // 5 needs the month first, so 5 March fails with 2.
    struct Case {
        const char *text;
        int yearField, monthField, dayField;
        char sep;
        int expected;
    } cases[] = {
        {"05-Mar-07", 1, 2, 3, '/', 20070305},
        {"05-MARCH-1999", 1, 2, 3, '/', 19990305},
        {"5-3-07", 1, 2, 3, '/', 20070305},
        {"31-Feb-07", 1, 2, 3, '/', 3},
        {"05-Xyz-07", 1, 2, 3, '/', 2},
        {"March 5", -1, 2, 3, '/', 20070305},
        {"sept 30", -1, 2, 3, '/', 20070930},
        {"Ju 4", -1, 2, 3, '/', 20070704},  // June and July match: the later wins
        {"5 March", -1, 2, 3, '/', 2},
        {"", -1, 2, 3, '/', 1},
        {"Mar 5 2007", 3, 1, 2, ' ', 20070305},
        {"March 06, 2007", 3, 1, 2, ' ', 20070306},
        {"3 5 07", 3, 1, 2, ' ', 20070305},
        {"Mar 32 2007", 3, 1, 2, ' ', 3},
        {"Feb 29 2007", 3, 1, 2, ' ', 3},
        {"Feb 29 2008", 3, 1, 2, ' ', 20080229},
        {"Foo 5 2007", 3, 1, 2, ' ', 2},
        {"Mar 5 1850", 3, 1, 2, ' ', 1},
        {"Mar 5", 3, 1, 2, ' ', 20070305},  // no year: this year
        {"2007 5", 1, 3, 2, ' ', 2},        // an empty month field is no month
        {"20070305 and more", 3, 1, 2, ' ', 20070305},
        // Numbers beyond the int range are no year, month or day (no wrapping).
        {"March 06 4294969303", 3, 1, 2, ' ', 1},
        {"4294967299 06 2007", 3, 1, 2, ' ', 2},
        {"Mar 4294967301 2007", 3, 1, 2, ' ', 3},
        {"05-4294967299-07", 1, 2, 3, '/', 2},
        {"4294967301-Mar-07", 1, 2, 3, '/', 3},
        {"05-Mar-4294969303", 1, 2, 3, '/', 1},
        {"4314937305", 3, 1, 2, ' ', 2},  // 2^32 + 20070305 is no date number
    };
    for (const Case &c : cases)
        EXPECT_EQ(CKVTDateTime::GetDateAlpha(c.text, c.yearField, c.monthField, c.dayField, c.sep),
                  c.expected)
            << c.text;
}

TEST_F(DateTimeText, TimeAlphaAndBuilders) {
    // A number with a point is a count of hours: 9.5 is 09:30, and 9.1 is 09:06, since 0.1 * 60 =
    // 6. The marker in 2:30 PM does not change the hour here, whereas ParseTimeText turns 1:15 pm
    // into 131500. NaN and very large numbers must be refused before they become an int.
    struct Case {
        const char *text;
        int expected;
    } cases[] = {
        {"9.5", 93000},       {"9.1", 90600},
        {"0.25", 1500},       {"14:05:09", 140509},
        {"14:05", 140500},    {"14", 140000},
        {"1430", 143000},     {"143015", 143015},
        {"25:00", -1},        {"10:75", -2},
        {"10:10:75", -3},     {"2:30 PM", 23000},
        {"nan", -1},          {"1000000000000000.5", -1},
        {"1000000000.5", -1}, {"-999999999", -1},
        {"0015", 1500},       {"001500", 1500},
    };
    for (const Case &c : cases) EXPECT_EQ(CKVTDateTime::GetTimeAlpha(c.text), c.expected) << c.text;

    // The arguments come as year, month, day. The day is held against 31 and not against the
    // month, so 2007, 2, 31 gives 20070231, where GetDateAlpha answers 31-Feb-07 with 3.
    struct Mdy {
        int y, m, d, expected;
    } mdys[] = {{7, 3, 5, 20070305}, {69, 1, 1, 20690101}, {70, 1, 1, 19700101},
                {1899, 1, 1, 1},     {3000, 1, 1, 1},      {2007, 13, 1, 2},
                {2007, 0, 1, 2},     {2007, 2, 32, 3},     {2007, 2, 31, 20070231}};
    for (const Mdy &c : mdys)
        EXPECT_EQ(CKVTDateTime::GetDateMDY(c.y, c.m, c.d), c.expected) << c.y << c.m << c.d;

    EXPECT_EQ(CKVTDateTime::GetTimeHMS(14, 7, 9), 140709);
    // Unlike SetTimeHMS, this builder does not accept 24:00:00. The errors 4, 5 and 6 name the
    // hour, the minute and the second.
    EXPECT_EQ(CKVTDateTime::GetTimeHMS(24, 0, 0), 4);
    EXPECT_EQ(CKVTDateTime::GetTimeHMS(1, 60, 0), 5);
    EXPECT_EQ(CKVTDateTime::GetTimeHMS(1, 0, -1), 6);
}

TEST_F(DateTimeText, DashDates) {
    // The result is 1 for success and 0 for failure, the other way round from SetDT. With the year
    // in field 3 the text is day, month, year. A year such as 107 is counted from 1900 and gives
    // 2007. 261 would shrink to 5 in a byte and look like a proper day.
    struct Case {
        const char *text;
        int yearField, result;
        std::int64_t dt;
    } cases[] = {
        {"2007-03-05", 1, 1, 20070305000000LL},
        {"05-03-107", 3, 1, 20070305000000LL},
        {"05-03-2007", 3, 1, 20070305000000LL},
        {"01-01-1900", 3, 1, 19000101000000LL},
        {"1900-01-01", 1, 1, 19000101000000LL},
        {"2007-02-30", 1, 0, 0},
        {"2156-01-01", 1, 0, 0},
        {"2007-257-05", 1, 0, 0},  // would wrap to January
        {"261-03-2007", 3, 0, 0},
    };
    for (const Case &c : cases) {
        CKVTDateTime dt;
        EXPECT_EQ(dt.SetDTDash(c.text, c.yearField), c.result) << c.text;
        // The value is compared on success alone, so the 0 in the failing rows is a filler and
        // promises nothing about what a refused text leaves behind.
        if (c.result) {
            EXPECT_EQ(dt.GetDT(), c.dt) << c.text;
        }
    }
}

TEST_F(DateTimeText, LocalShortDateOrder) {
    // The order is read once per process, on first use; a German locale writes the
    // day first.
    bool bGerman = std::setlocale(LC_TIME, "de_DE.UTF-8") || std::setlocale(LC_TIME, "de_DE.utf8");
    CTxt out;
    CKVTDateTime dt;
    if (bGerman) {
        // The text is brought into month, day, year order, the order that SetDT reads, and the
        // result is its length. The 5 and the 3 change places, which shows that the day was taken
        // from the front.
        EXPECT_EQ(dt.SetDTConvLocalTxt("5/3/2007 10:30", out), 14);
        EXPECT_STREQ(static_cast<const char *>(out), "3/5/2007 10:30");
        std::vector<std::string> logged = {
            "Detecetd DateFormat: %D.%M.%Y (Day=1, Month=2, Year=3)"};
        // The text must match the logged one letter for letter, including its spelling. It is
        // logged when the order is detected, so this check fails if something in the same process
        // has asked for the order before.
        EXPECT_EQ(kvt_test::LoggedTexts("DateFormat"), logged);
        EXPECT_EQ(dt.SetDTConvLocal("31/12/2007 23:59:58"), 0);
    } else {
        EXPECT_EQ(dt.SetDTConvLocalTxt("3/5/2007 10:30", out), 14);
        EXPECT_STREQ(static_cast<const char *>(out), "3/5/2007 10:30");
        EXPECT_EQ(dt.SetDTConvLocal("12/31/2007 23:59:58"), 0);
    }
    EXPECT_EQ(dt.GetDT(), 20071231235958LL);
    // An empty text yields zeros for the three parts and the blank that would precede a time, 6
    // characters in all. The length is therefore no sign that a date was found.
    EXPECT_EQ(dt.SetDTConvLocalTxt("", out), 6);
    EXPECT_STREQ(static_cast<const char *>(out), "0/0/0 ");
    // The locale belongs to the process, so it is put back for the tests that run later.
    std::setlocale(LC_TIME, "C");
}

TEST_F(DateTimeText, MonthAndWeekDayNames) {
    CTxt out;
    // The result is the length of the name. A number that is no month is written with a question
    // mark instead of being used as an index.
    EXPECT_EQ(CKVTDateTime::GetMonthTxt(1, out, 1), 3);
    EXPECT_STREQ(static_cast<const char *>(out), "Jan");
    CKVTDateTime::GetMonthTxt(9, out, 0);
    EXPECT_STREQ(static_cast<const char *>(out), "September");
    CKVTDateTime::GetMonthTxt(13, out, 0);
    EXPECT_STREQ(static_cast<const char *>(out), "?13");
    CKVTDateTime::GetMonthTxt(0, out, 1);
    EXPECT_STREQ(static_cast<const char *>(out), "?0");

    // In mode 1 the week starts with Monday as 0, in mode 0 with Sunday as 0. Larger numbers go
    // round the week: 10 % 7 = 3 is Wednesday. The remainder of a negative number stays negative
    // in C++, so -8 % 7 = -1, and that is the number shown after the question mark.
    struct Day {
        int day, bShort, mode;
        const char *name;
    } days[] = {
        {5, 0, 1, "Saturday"},  {6, 0, 1, "Sunday"}, {0, 0, 1, "Monday"},
        {3, 0, 0, "Wednesday"}, {3, 1, 0, "Wed"},    {0, 1, 0, "Sun"},
        {10, 1, 0, "Wed"},      {-1, 0, 0, "?-1"},   {-8, 1, 0, "?-1"},
    };
    for (const Day &d : days) {
        CKVTDateTime::GetWeekDayTxt(d.day, out, d.bShort, d.mode);
        EXPECT_STREQ(static_cast<const char *>(out), d.name) << d.day << " " << d.mode;
    }

    // The name must be given in full or with its three letters, in upper or lower case; Th is too
    // short. The mode shifts the numbers as above, so Sunday is 6 or 0, and -1 is left for an
    // unknown name.
    struct Val {
        const char *name;
        int mode, expected;
    } vals[] = {
        {"Thursday", 0, 4}, {"thu", 0, 4},      {"Th", 0, -1}, {"Sunday", 1, 6}, {"Sunday", 0, 0},
        {"MON", 1, 0},      {"Saturday", 1, 5}, {"", 0, -1},   {"Xyz", 0, -1},
    };
    for (const Val &v : vals)
        EXPECT_EQ(CKVTDateTime::GetWeekDayVal(v.name, v.mode), v.expected) << v.name;
    EXPECT_EQ(CKVTDateTime::GetWeekDayVal(nullptr, 0), -1);
}

TEST_F(DateTimeText, CurrentDateTexts) {
    CTxt out;
    CKVTDateTime::GetCurrDateCTxt(out);
    EXPECT_STREQ(static_cast<const char *>(out), "03/05/2007");
    EXPECT_EQ(CKVTDateTime::GetCurrDateStr(), "03/05/2007");
    CKVTDateTime::GetCurrDateTimeCTxt(out);
    EXPECT_STREQ(static_cast<const char *>(out), "3/5/2007 14:07:09");
    EXPECT_EQ(CKVTDateTime::GetCurrDateTimeStr(), "3/5/2007 14:07:09");
    CKVTDateTime::GetCurrDateTimemSecCTxt(out);
    EXPECT_STREQ(static_cast<const char *>(out), "070305|14:07:09.250");
}

TEST_F(DateTimeText, DurationTexts) {
    // The result tells the unit: 0 seconds, 1 minutes, 2 hours, 3 days. The unit is chosen from
    // the seconds before rounding, so 86399 is still in hours and reads 24.00 Hrs. Whole minutes
    // are written without decimals, 120 as 2 Mins, but 90 as 1.50 Mins. A negative span stays in
    // seconds and keeps its sign.
    struct Case {
        int seconds, result;
        const char *text;
    } cases[] = {
        {60, 1, "1 Min"},         {90, 1, "1.50 Mins"},      {120, 1, "2 Mins"},
        {3599, 1, "59.98 Mins"},  {3600, 2, "1.00 Hrs"},     {86399, 2, "24.00 Hrs"},
        {86400, 3, "1.000 Days"}, {172800, 3, "2.000 Days"}, {-5, 0, "-5 Secs"},
        {5, 0, "05 Secs"},        {0, 0, "00 Secs"},
    };
    CKVTDateTime from = MakeDT(20070305, 120000);
    for (const Case &c : cases) {
        CKVTDateTime to = from;
        to.ShiftTime(c.seconds);
        CTxt out;
        EXPECT_EQ(from.GetDurTxt(out, &to), c.result) << c.seconds;
        EXPECT_STREQ(static_cast<const char *>(out), c.text) << c.seconds;
    }
    CTxt out;
    // A null other value is now.
    EXPECT_EQ(MakeDT(20070305, 140609).GetDurTxt(out, nullptr), 1);
    // From 14:06:09 to the fixed 14:07:09 is exactly 60 seconds, the smallest span given in
    // minutes.
    EXPECT_STREQ(static_cast<const char *>(out), "1 Min");

    // The numbers are in the C locale whatever the user's is.
    {
        // A German locale writes a decimal comma, so 1,50 would appear if the number were
        // formatted with the locale of the user. The inner block ends the change before the next
        // table runs.
        kvt_test::CScopedGermanLocale german;
        // Where no German locale is installed, the rows are left out, as they would prove nothing.
        if (german.IsActive()) {
            struct Local {
                int seconds;
                bool bHms;
                const char *text;
            } locals[] = {{90, false, "1.50 Mins"},     {3600, false, "1.00 Hrs"},
                          {172800, false, "2.000 Days"}, {172800, true, "2.000 Days"}};
            for (const Local &c : locals) {
                CKVTDateTime to = from;
                to.ShiftTime(c.seconds);
                if (c.bHms)
                    from.GetDurTxtHMS(out, &to);
                else
                    from.GetDurTxt(out, &to);
                EXPECT_STREQ(static_cast<const char *>(out), c.text) << c.seconds;
            }
        }
    }

    // Below one day the text is hh:mm:ss and the result 1; from 86400 seconds on it is in days and
    // the result 2, where GetDurTxt gives 3 for the same span. For -61 the sign is written once in
    // front and the parts are taken from 61, giving -00:01:01.
    struct Hms {
        int seconds, result;
        const char *text;
    } hms[] = {
        {3661, 1, "01:01:01"},    {0, 1, "00:00:00"},    {86399, 1, "23:59:59"},
        {86400, 2, "1.000 Days"}, {-61, 1, "-00:01:01"},
    };
    for (const Hms &c : hms) {
        CKVTDateTime to = from;
        to.ShiftTime(c.seconds);
        EXPECT_EQ(from.GetDurTxtHMS(out, &to), c.result) << c.seconds;
        EXPECT_STREQ(static_cast<const char *>(out), c.text) << c.seconds;
    }
}

}  // namespace
