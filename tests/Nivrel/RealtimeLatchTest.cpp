// The first real-time bar: the latch on a monotonic clock that the test moves, and
// the export that serves it to every strategy of the process.
#include <gtest/gtest.h>

#include <chrono>

#include "Nivrel/RealtimeLatch.h"
#include "tests/Nivrel/NivrelHost.h"

namespace {

using nivrel::CRealtimeLatch;
using namespace std::chrono_literals;

// The fake monotonic clock: the time since its start, moved by the test.
CRealtimeLatch::Clock::duration g_elapsed{};
CRealtimeLatch::Clock::time_point FakeNow() {
    return CRealtimeLatch::Clock::time_point(1000h) + g_elapsed;
}

class NivrelRealtimeLatch : public ::testing::Test {
  protected:
    void SetUp() override { g_elapsed = {}; }
    CRealtimeLatch m_latch{&FakeNow};
};

TEST_F(NivrelRealtimeLatch, TheFirstBarAfterTheWaitIsKeptForGood) {
    struct Step {
        CRealtimeLatch::Clock::duration tAt;  // time since the first call
        int iBar;
        int iExpected;
    };
    const Step steps[] = {
        {0s, 100, -1},                        // historical bars arrive at once
        {5s, 249, -1},      {10s, 250, -1},   // exactly 10 seconds is not more than 10
        {10s + 1ms, 0, -1},                   // no bar: nothing is latched
        {11s, -3, -1},      {12s, 251, 251},  // the first real-time bar
        {13s, 252, 251},                      // and it stays the answer
        {1h, 900, 251},
    };
    for (const Step &s : steps) {
        g_elapsed = s.tAt;
        EXPECT_EQ(m_latch.Check(s.iBar, 10), s.iExpected)
            << "bar " << s.iBar << " after " << std::chrono::duration<double>(s.tAt).count()
            << " s";
    }
}

TEST_F(NivrelRealtimeLatch, TheStopwatchStartsAtTheFirstCall) {
    g_elapsed = 1h;  // the process has long been running
    EXPECT_EQ(m_latch.Check(1, 10), -1);
    g_elapsed = 1h + 9s;
    EXPECT_EQ(m_latch.Check(2, 10), -1);
    g_elapsed = 1h + 10s + 1ns;
    EXPECT_EQ(m_latch.Check(3, 10), 3);
    // A later caller asking with another wait gets the same bar.
    EXPECT_EQ(m_latch.Check(4, 100000), 3);
}

TEST_F(NivrelRealtimeLatch, AClockThatStandsStillNeverLatchesAPositiveWait) {
    for (int bar = 1; bar <= 1000; ++bar) ASSERT_EQ(m_latch.Check(bar, 0), -1);
    g_elapsed = 1ns;
    EXPECT_EQ(m_latch.Check(1001, 0), 1001);
}

class NivrelRealtimeExport : public kvt_nivrel_test::CHostTest {};

TEST_F(NivrelRealtimeExport, OneLatchServesEveryCallerOfTheProcess) {
    if (RunInHost()) return;
    kvt_nivrel_test::CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    EXPECT_EQ(lib.KVT_IfRealtime(250, 3600), -1);  // within the hour
    EXPECT_EQ(lib.KVT_IfRealtime(251, 3600), -1);
    EXPECT_EQ(lib.KVT_IfRealtime(0, -1), -1);  // a negative wait has passed, but no bar
    EXPECT_EQ(lib.KVT_IfRealtime(252, -1), 252);
    EXPECT_EQ(lib.KVT_IfRealtime(253, 3600), 252);  // another strategy of the process
}

}  // namespace
