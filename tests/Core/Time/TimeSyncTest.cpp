// Tests of the time page readers against a local server and of moving the
// program's clock: parsing, confirmation, retries, failures, the one-hour bound.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "Core/System/Settings.h"
#include "Core/Time/TimeSync.h"
#include "Platform/Clock.h"
#include "tests/Support/HttpTestServer.h"
#include "tests/Support/ProgramEnvironment.h"

using kvt_test::CHttpTestServer;
using kvt_test::HttpTestRequest;
using kvt_test::HttpTestResponse;

namespace {

// The settings file of these tests lies in a temporary program folder.
const bool g_bProgramEnvironment = kvt_test::AddProgramEnvironment("TimeSyncTest", [] {
    // Never the public service: a closed local port until a test names its server.
    WriteIniTxt("INTERNET", "TimeServiceURL", "http://127.0.0.1:9/timezone.cgi");
    // The wait between tries is kept to 10 ms so that the cases using up all three tries still end
    // quickly.
    WriteIniInt("INTERNET", "TimeServiceWaitMs", 10);
    WriteIniInt("INTERNET", "TimeServiceTries", 3);
});

// A time page as the service writes it, for Unix time t.
std::string TimePage(std::time_t t) {
    // gmtime_r breaks t down in universal time, whatever the zone of the machine. For t =
    // 1700000000 the page reads 22:13:20 and, on the next line, Tuesday, November 14, 2023. The
    // day and month names come from strftime and are English as long as the program stays in the
    // "C" locale.
    std::tm tm{};
    gmtime_r(&t, &tm);
    char time[32];
    char date[64];
    std::strftime(time, sizeof time, "%H:%M:%S", &tm);
    std::strftime(date, sizeof date, "%A, %B %d, %Y", &tm);
    return std::string("<html><body><h3>Universal Time</h3>\r\n<b>") + time + "<br>\r\n" + date +
           "\r\n</b></body></html>\r\n";
}

// Sets the body alone, so the status keeps the default of HttpTestResponse. A test that wants an
// error page changes iStatus afterwards.
HttpTestResponse Page(const std::string &body) {
    HttpTestResponse r;
    r.sBody = body;
    return r;
}

// Googletest builds a new fixture object for each test, so the canned responses and the request
// list start empty each time. The settings and the clock offset outlive the object, which is why
// TearDown puts both back.
class TimeSyncTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The server's address is known only once it exists, so the setting is written here and
        // not with the program folder's settings.
        WriteIniTxt("INTERNET", "TimeServiceURL", server.Url("/timezone.cgi").c_str());
    }
    void TearDown() override {
        // The server goes away with the fixture. Without this line the setting would keep the
        // address of a server that no longer exists.
        WriteIniTxt("INTERNET", "TimeServiceURL", "http://127.0.0.1:9/timezone.cgi");
        // The offset belongs to the whole process; a test that moved the clock would otherwise
        // shift the start of the next one.
        kvt::SetClockOffset(std::chrono::milliseconds(0));
    }
    std::string Text(const CKVTDateTime &dt) {
        std::string s;
        dt.GetStr(s, 0);
        return s;
    }

    CHttpTestServer server;
};

}  // namespace

TEST_F(TimeSyncTest, ReadsUniversalAndEasternTimeFromThePage) {
    // The page holds a decoy first: "Time 1:2:3<" follows a <b> but is no time line. The reader
    // has to go on to 14:05:09 and then step over the blank line before the date.
    const std::string page =
        "<html>\n\n<b>Time 1:2:3< no</b>\n<b>14:05:09<br>\n\nTuesday, March 06, 2007\n</html>";
    server.SetResponse("/timezone.cgi?UTC/s/0", Page(page));
    // The query is part of the key, with the space of the zone written as %20. This page also
    // differs in form, with <BR> in capitals and CRLF line ends.
    server.SetResponse("/timezone.cgi?Eastern/d/-5%20EST",
                       Page("<b>09:05:09<BR>\r\nTuesday, March 06, 2007<br>\r\n"));

    CKVTDateTime value;
    CTxt msg;
    EXPECT_EQ(SetNowTimeEST(value, msg, 0), 0);
    // GetDT packs date and time into one number, year first: 2007 03 06 14 05 09. The message
    // holds the same reading as text.
    EXPECT_EQ(value.GetDT(), 20070306140509LL);
    EXPECT_EQ(std::string(msg), "20070306 14:05:09");
    EXPECT_EQ(SetNowTimeGov(value, msg, 0), 0);
    EXPECT_EQ(value.GetDT(), 20070306090509LL);
    // SetNowURL takes no message. The value goes from 09:05:09 back to 14:05:09, which shows that
    // it reads the universal page and not the Eastern one.
    EXPECT_EQ(SetNowURL(value), 0);
    EXPECT_EQ(value.GetDT(), 20070306140509LL);

    auto requests = server.Requests();
    // An ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].sTarget, "/timezone.cgi?UTC/s/0");
    EXPECT_EQ(requests[1].sTarget, "/timezone.cgi?Eastern/d/-5%20EST");
}

TEST_F(TimeSyncTest, InvalidDatesAreSkippedAndPagesWithoutTimeGiveUp) {
    // February 30 is passed over; the next time line counts.
    server.SetResponse("/timezone.cgi?UTC/s/0",
                       Page("<b>10:00:00<\nFriday, February 30, 2007\n<b>10:00:01<\n"
                            "Friday, March 02, 2007\n"));
    CKVTDateTime value;
    CTxt msg;
    EXPECT_EQ(SetNowTimeEST(value, msg, 0), 0);
    EXPECT_EQ(value.GetDT(), 20070302100001LL);

    // Each body breaks one thing the reader needs: the time, the hour range, the month name, the
    // date line or the status. The two long numbers are 2^32 + 2007 and 2^32 + 3, which would pass
    // as 2007 and March if they were cut to 32 bits.
    struct Case {
        const char *body;
        int status;
    } cases[] = {
        {"<html>no time here</html>", 200},
        {"<b>25:00:00<\nFriday, March 02, 2007\n", 200},
        {"<b>10:00:00<\nFriday, Smarch 02, 2007\n", 200},
        {"<b>10:00:00<\n", 200},
        {"<b>10:00:00<\nFriday, March 02, 2007\n", 404},  // an error page is not read
        // Numbers beyond the int range are no year or month (no wrapping to 2007, 3).
        {"<b>10:00:00<\nFriday, March 02, 4294969303\n", 200},
        {"<b>10:00:00<\nFriday, 4294967299 02, 2007\n", 200},
        {"", 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        // A server for each case, so that the request count below starts at zero and covers this
        // case alone.
        CHttpTestServer own;
        HttpTestResponse r = Page(c.body);
        r.iStatus = c.status;
        own.SetResponse("/timezone.cgi?UTC/s/0", r);
        WriteIniTxt("INTERNET", "TimeServiceURL", own.Url("/timezone.cgi").c_str());
        // The value is filled first, so that IsEmpty below proves the failed read cleared it.
        value.SetDT(20200101, 120000);
        EXPECT_EQ(SetNowTimeEST(value, msg, 0), -5);
        EXPECT_EQ(std::string(msg), "SetGMT:  Clould not find Universal time");
        EXPECT_EQ(value.IsEmpty(), 1);
        // Counted before SetNowURL runs, since its own requests go to the same server and would
        // add to the number.
        EXPECT_EQ(own.Requests().size(), 3u);  // TimeServiceTries
        EXPECT_EQ(SetNowURL(value), -2);
    }
}

TEST_F(TimeSyncTest, ConfirmationTakesOnlyAReadingThatChanged) {
    // Atomic, so the count stays right even if the server calls the handler from a thread of its
    // own.
    std::atomic<int> served{0};
    const std::time_t t0 = 1700000000;
    // The handler captures the locals by reference and so may be called only while this test body
    // runs. Requests 0 and 1 get 22:13:20, request 2 gets 22:13:21.
    server.SetHandler([&](const HttpTestRequest &) {
        int n = served++;
        return Page(TimePage(n < 2 ? t0 : t0 + 1));  // the first two alike
    });
    CKVTDateTime value;
    CTxt msg;
    // With confirmation on, the first reading is only a base to compare with. The second is equal
    // and does not count; the third differs and is taken, on the last of the three tries.
    EXPECT_EQ(SetNowTimeEST(value, msg, 1), 0);
    EXPECT_EQ(served.load(), 3);
    EXPECT_EQ(value.GetDT(), 20231114221321LL);
    EXPECT_EQ(std::string(msg), "20231114 22:13:21");

    // Back to zero, so that the next request gets t0 again and the result must be one second less
    // than above.
    served = 0;
    EXPECT_EQ(SetNowTimeEST(value, msg, 0), 0);  // without confirmation: the first
    EXPECT_EQ(value.GetDT(), 20231114221320LL);

    server.SetHandler([&](const HttpTestRequest &) { return Page(TimePage(t0)); });
    // Readings were found, but none that changed, so the tries run out with the same code and
    // message as for a page without a time.
    EXPECT_EQ(SetNowTimeEST(value, msg, 1), -5);  // a page that never changes
    EXPECT_EQ(std::string(msg), "SetGMT:  Clould not find Universal time");
}

TEST_F(TimeSyncTest, DownloadFailuresAreReportedAtOnce) {
    CKVTDateTime value;
    CTxt msg;
    // A port with no listener makes the connection fail. That gives -2 and a message of its own,
    // unlike the -5 of a page that arrives without a time.
    WriteIniTxt(
        "INTERNET", "TimeServiceURL",
        ("http://127.0.0.1:" + std::to_string(kvt_test::UnusedLocalPort()) + "/t.cgi").c_str());
    EXPECT_EQ(SetNowTimeEST(value, msg, 0), -2);
    EXPECT_EQ(std::string(msg), "SyncTime: URL open error!");
    // A scheme other than http is turned down with a third code, -1, and its own message. The
    // value is left empty here too.
    WriteIniTxt("INTERNET", "TimeServiceURL", "ftp://127.0.0.1/timezone.cgi");
    EXPECT_EQ(SetNowTimeGov(value, msg, 0), -1);
    EXPECT_EQ(std::string(msg), "SyncTime: Internet open error!");
    EXPECT_EQ(value.IsEmpty(), 1);
}

TEST_F(TimeSyncTest, ClockMovesToTheServiceTimeWithinOneHour) {
    // The bound is 3600 seconds in either direction: 30 and -3000 lie within it, 3700 and -7200
    // outside.
    struct Case {
        int aheadSec;  // the service's time minus ours
        int result;
    } cases[] = {{30, 0}, {-3000, 0}, {3700, -1}, {-7200, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.aheadSec);
        // An accepted case leaves its offset behind. The service time below is counted from the
        // machine's clock, so the expected offset equals aheadSec only from a zero start.
        kvt::SetClockOffset(std::chrono::milliseconds(0));
        std::time_t service = std::time(nullptr) + c.aheadSec;
        server.SetResponse("/timezone.cgi?UTC/s/0", Page(TimePage(service)));
        CKVTDateTime utc;
        CTxt msg;
        ASSERT_EQ(SetNowTimeEST(utc, msg, 0), 0);
        // A start value that neither outcome leaves: success writes about aheadSec, refusal writes
        // 0.
        float adjust = -1;
        EXPECT_EQ(SyncGMT(utc, msg, &adjust), c.result);
        double offset = std::chrono::duration<double>(kvt::GetClockOffset()).count();
        if (c.result == 0) {
            // Two seconds of tolerance, because the page carries whole seconds and the download
            // itself takes time.
            EXPECT_NEAR(offset, c.aheadSec, 2.0);
            EXPECT_NEAR(adjust, c.aheadSec, 2.0);
            // rfind with position 0 can match only at the very start, so this is a test for a
            // prefix.
            EXPECT_EQ(std::string(msg).rfind("Adjusted ", 0), 0u) << std::string(msg);
            // Now reads the service's time.
            std::time_t now = std::chrono::system_clock::to_time_t(kvt::ClockNow());
            EXPECT_NEAR(static_cast<double>(now - service), 0.0, 2.0);
        } else {
            EXPECT_EQ(offset, 0.0);
            EXPECT_EQ(adjust, 0.0f);
            EXPECT_EQ(std::string(msg).rfind("SetLocalTime refused: adjustment of ", 0), 0u)
                << std::string(msg);
        }
    }

    // A date-time that was never set is turned down before any question of the bound, with the
    // system's "Invalid argument" text.
    CKVTDateTime invalid;
    CTxt msg;
    EXPECT_EQ(SyncGMT(invalid, msg), -1);
    EXPECT_EQ(std::string(msg), "SetLocalTime failed (Error 22=Invalid argument)");
}

TEST_F(TimeSyncTest, OneHourBoundsTheProgramsWholeMove) {
    // Two syncs of +30 and +60 minutes: the second would put the program's clock 90
    // minutes from the machine's and is refused; one back within the hour is taken.
    kvt::SetClockOffset(std::chrono::milliseconds(0));
    // The offsets in seconds: 0 + 1800 = 1800 is taken; 1800 + 3600 = 5400 is over 3600 and
    // refused; 1800 - 3000 = -1200 is taken; -1200 - 3000 = -4200 is refused. A refused step
    // leaves the offset of the step before.
    struct Step {
        int aheadSec;  // the service's time minus the program's clock
        int result;
        double offsetAfter;
    } steps[] = {{1800, 0, 1800}, {3600, -1, 1800}, {-3000, 0, -1200}, {-3000, -1, -1200}};
    for (const Step &c : steps) {
        SCOPED_TRACE(c.aheadSec);
        // Taken from the program's clock, which includes the moves so far. The offset is
        // deliberately not reset inside this loop.
        const std::time_t programNow = std::chrono::system_clock::to_time_t(kvt::ClockNow());
        CKVTDateTime utc;
        CTxt msg;
        server.SetResponse("/timezone.cgi?UTC/s/0", Page(TimePage(programNow + c.aheadSec)));
        ASSERT_EQ(SetNowTimeEST(utc, msg, 0), 0);
        EXPECT_EQ(SyncGMT(utc, msg), c.result) << std::string(msg);
        EXPECT_NEAR(std::chrono::duration<double>(kvt::GetClockOffset()).count(), c.offsetAfter,
                    2.0);
        if (c.result != 0) {
            EXPECT_EQ(std::string(msg).rfind("SetLocalTime refused: adjustment of ", 0), 0u);
        }
    }
}

TEST_F(TimeSyncTest, AdjustmentMessageNamesTheTimeSetAndTheTimeBefore) {
    // A fixed UTC value half a minute ahead; the message's two times and DiffNow.
    kvt::SetClockOffset(std::chrono::milliseconds(0));
    std::time_t target = std::time(nullptr) + 30;
    std::tm tm{};
    gmtime_r(&target, &tm);
    CKVTDateTime utc;
    // SetDT takes the date and the time as decimal numbers. tm counts years from 1900 and months
    // from 0, so March 6, 2007 (107, 2, 6) becomes 20070306.
    utc.SetDT((tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday,
              tm.tm_hour * 10000 + tm.tm_min * 100 + tm.tm_sec);
    CTxt msg;
    ASSERT_EQ(SyncGMT(utc, msg), 0);
    std::tm lt{};
    // SyncGMT is given universal time, but its message shows local time, so the expected text is
    // built from the local form of the same instant.
    localtime_r(&target, &lt);
    char set[64];
    std::snprintf(set, sizeof set, " Sec to %d/%d/%d %02d:%02d:%02d.000 (From ", lt.tm_mon + 1,
                  lt.tm_mday, lt.tm_year + 1900, lt.tm_hour, lt.tm_min, lt.tm_sec);
    std::string text(msg);
    EXPECT_NE(text.find(set), std::string::npos) << text;
    size_t diff = text.find(") DiffNow=");
    ASSERT_NE(diff, std::string::npos);
    // The searched text is 10 characters long, so the number begins at diff + 10; atoi stops at
    // the first character that is not a digit.
    int diffNow = std::atoi(text.c_str() + diff + 10);
    // The clock was set 30 seconds ahead; cut fractions and the time spent since then may change
    // the figure a little.
    EXPECT_GE(diffNow, 28);
    EXPECT_LE(diffNow, 31);
}

TEST_F(TimeSyncTest, MemberFormsReadThePageAndMoveTheClock) {
    server.SetResponse("/timezone.cgi?UTC/s/0",
                       Page("<b>14:05:09<br>\r\nTuesday, March 06, 2007\r\n"));
    server.SetResponse("/timezone.cgi?Eastern/d/-5%20EST",
                       Page("<b>09:05:09<br>\r\nTuesday, March 06, 2007\r\n"));
    CKVTDateTime value;
    CTxt msg;
    EXPECT_EQ(value.SetNowTimeEST(msg, 0), 0);
    EXPECT_EQ(value.GetDT(), 20070306140509LL);
    EXPECT_EQ(std::string(msg), "20070306 14:05:09");
    EXPECT_EQ(value.SetNowTimeGov(msg, 0), 0);
    EXPECT_EQ(value.GetDT(), 20070306090509LL);
    EXPECT_EQ(value.SetNowURL(), 0);
    EXPECT_EQ(value.GetDT(), 20070306140509LL);
    // One request for each of the three reads: a good page ends the tries at once.
    EXPECT_EQ(server.Requests().size(), 3u);

    // A page without a time empties the value.
    server.SetResponse("/timezone.cgi?UTC/s/0", Page("<html>no time here</html>"));
    EXPECT_EQ(value.SetNowTimeEST(msg, 0), -5);
    EXPECT_EQ(std::string(msg), "SetGMT:  Clould not find Universal time");
    EXPECT_EQ(value.IsEmpty(), 1);
    // Filled again, so that the emptiness below is the work of SetNowURL and not left over from
    // the failure before it.
    value.SetDT(20070306, 140509);
    EXPECT_EQ(value.SetNowURL(), -2);
    EXPECT_EQ(value.IsEmpty(), 1);

    // The service half a minute ahead: the clock follows, the value stays.
    kvt::SetClockOffset(std::chrono::milliseconds(0));
    server.SetResponse("/timezone.cgi?UTC/s/0", Page(TimePage(std::time(nullptr) + 30)));
    ASSERT_EQ(value.SetNowTimeEST(msg, 0), 0);
    // A copy of the reading, to show below that SyncGMT moves the clock without changing the
    // object it is called on.
    const CKVTDateTime read = value;
    float adjust = -1;
    EXPECT_EQ(value.SyncGMT(msg, &adjust), 0);
    EXPECT_NEAR(adjust, 30.0, 2.0);
    EXPECT_NEAR(std::chrono::duration<double>(kvt::GetClockOffset()).count(), 30.0, 2.0);
    EXPECT_EQ(value.Compare(&read), 0);
    EXPECT_EQ(std::string(msg).rfind("Adjusted ", 0), 0u) << std::string(msg);
    CKVTDateTime invalid;
    EXPECT_EQ(invalid.SyncGMT(msg), -1);
    EXPECT_EQ(std::string(msg), "SetLocalTime failed (Error 22=Invalid argument)");
}
