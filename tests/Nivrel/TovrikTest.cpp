// The Tovrik exports through the loaded library: the mode and its log line, adds
// and repeated bars, the argument checks, the Scope boundary, the excursions in
// price units and basis points, the day stop, symbol switches and a late bar.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/Nivrel/NivrelHost.h"

namespace {

using kvt_nivrel_test::CHostTest;
using kvt_nivrel_test::CNivrel;

constexpr int kDate = 1151117;

class NivrelTovrik : public CHostTest {
  protected:
    // Adds a bar of prices in hundredths (open and close at the low).
    static int Add(CNivrel &lib, const char *symbol, int date, int time, int high, int low,
                   int mode = 20, int volume = 1000) {
        int o = low, h = high, l = low, c = low, v = volume;
        return lib.KVT_TovrikAdd(0, symbol, date, time, 100, &o, &h, &l, &c, &v, mode);
    }
    struct SCalc {
        int iResult;
        float arrOut[4];
    };
    static SCalc Calc(CNivrel &lib, int date, int time, int flag = 1) {
        SCalc c{0, {5, 5, 5, 5}};
        c.iResult = lib.KVT_TovrikCalc(0, flag, date, time, 0, &c.arrOut[0], &c.arrOut[1],
                                       &c.arrOut[2], &c.arrOut[3]);
        return c;
    }
};

TEST_F(NivrelTovrik, ModesAndTheirLogLine) {
    if (RunInHost()) return;
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        const int modes[] = {20, -1020, 1020, 0, 1, 1000, INT_MIN};
        int n = 0;
        for (int mode : modes) {
            const std::string sym = "M" + std::to_string(n++);
            EXPECT_EQ(Add(lib, sym.c_str(), kDate, 930, 10200, 10000, mode), 1) << mode;
            // A later mode for the same symbol is ignored.
            EXPECT_EQ(Add(lib, sym.c_str(), kDate, 931, 10200, 10000, 5), 2) << mode;
        }
    }
    const std::vector<std::string> loads = LogLinesWith("LoadDB done");
    ASSERT_EQ(loads.size(), 7u);
    const char *expected[] = {
        "Mode=20, I=1, MaxPt=0. Scope=20,",      "Mode=1020, I=0, MaxPt=0. Scope=20,",
        "Mode=1020, I=1, MaxPt=0. Scope=20,",    "Mode=0, I=1, MaxPt=0. Scope=2,",
        "Mode=1, I=1, MaxPt=0. Scope=2,",        "Mode=1000, I=1, MaxPt=0. Scope=2,",
        "Mode=2147483648, I=0, MaxPt=0. Scope=648,",
    };
    for (size_t i = 0; i < loads.size(); ++i) EXPECT_NE(loads[i].find(expected[i]), std::string::npos) << loads[i];
    EXPECT_EQ(loads[0].substr(0, 17), "GRUVO_FUNC      |");
    EXPECT_NE(loads[0].find("a|LoadDB done, Sym=M0, Date=20151117 (Mode=20, I=1, MaxPt=0. "
                            "Scope=20, Version Nov 13 2015 09:05:05)"),
              std::string::npos)
        << loads[0];
    const std::vector<std::string> adds = LogLinesWith("Add Max=");
    ASSERT_EQ(adds.size(), 14u);
    EXPECT_EQ(adds[1].substr(0, 17), "Tovrik          |");
    EXPECT_NE(adds[1].find("a|Add Max=   2 Idx=   1"), std::string::npos) << adds[1];
}

TEST_F(NivrelTovrik, ArgumentChecksAndRepeatedBars) {
    if (RunInHost()) return;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    int o = 100, h = 110, l = 90, c = 105, v = 1000;
    // Date, then symbol, then divisor, then the pointers.
    EXPECT_EQ(lib.KVT_TovrikAdd(0, nullptr, 899999, 930, 0, &o, &h, &l, &c, &v, 20), -1);
    EXPECT_EQ(lib.KVT_TovrikAdd(0, nullptr, kDate, 930, 0, &o, &h, &l, &c, &v, 20), -2);
    EXPECT_EQ(lib.KVT_TovrikAdd(0, "ES", kDate, 930, 0, nullptr, &h, &l, &c, &v, 20), -3);
    EXPECT_EQ(lib.KVT_TovrikAdd(0, "ES", kDate, 930, -1, &o, &h, &l, &c, &v, 20), -3);
    EXPECT_EQ(lib.KVT_TovrikAdd(0, "ES", kDate, 930, 100, &o, &h, &l, &c, nullptr, 20), -2);
    EXPECT_EQ(lib.KVT_TovrikAdd(0, "ES", kDate, 930, 100, nullptr, &h, &l, &c, &v, 20), -2);
    // Nothing was stored by them: the first good add counts 1 and reads mode 2.
    EXPECT_EQ(lib.KVT_TovrikAdd(0, "ES", kDate, 930, 100, &o, &h, &l, &c, &v, 2), 1);
    EXPECT_EQ(lib.KVT_TovrikAdd(0, "es", kDate, 930, 100, &o, &h, &l, &c, &v, 2), 1);
    EXPECT_EQ(Add(lib, "ES", kDate, 931, 200, 50), 2);
    EXPECT_EQ(Add(lib, "ES", kDate, 932, 110, 90), 3);
    // The repeat of the bar at 931 changed nothing: its high stays 2.00.
    EXPECT_EQ(Add(lib, "ES", kDate, 931, 900, 10), 3);
    SCalc r = Calc(lib, kDate, 932);
    EXPECT_EQ(r.iResult, 2);
    EXPECT_FLOAT_EQ(r.arrOut[1], 2.0f - 0.9f);  // the high of 931 over the start low

    // Calc: out cleared first; date, then flag.
    EXPECT_EQ(Calc(lib, 899999, 932, 0).iResult, -1);
    r = Calc(lib, kDate, 932, 0);
    EXPECT_EQ(r.iResult, -2);
    EXPECT_EQ(r.arrOut[0] + r.arrOut[1] + r.arrOut[2] + r.arrOut[3], 0);
    r = Calc(lib, kDate, 933);  // not stored
    EXPECT_EQ(r.iResult, -1);
    EXPECT_EQ(r.arrOut[0] + r.arrOut[1] + r.arrOut[2] + r.arrOut[3], 0);
    EXPECT_EQ(lib.KVT_TovrikCalc(0, 1, kDate, 932, 0, nullptr, nullptr, nullptr, nullptr), 2);
}

TEST_F(NivrelTovrik, ScopeBoundaryAndExcursions) {
    if (RunInHost()) return;
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        // Scope 20: the 20th bar has no start, the 21st starts at the first.
        for (int i = 0; i < 21; ++i) Add(lib, "SC", kDate, 1000 + i, 10200, 10000, 20);
        EXPECT_EQ(Calc(lib, kDate, 1019).iResult, -1);
        EXPECT_EQ(Calc(lib, kDate, 1020).iResult, 20);

        // Scope 2: start low 100, high 102; then H 103 L 99 and H 101 L 97.5.
        for (int mode : {2, 1002}) {
            const char *sym = mode == 2 ? "PU" : "BP";
            Add(lib, sym, kDate, 930, 10200, 10000, mode);
            Add(lib, sym, kDate, 931, 10300, 9900, mode);
            Add(lib, sym, kDate, 932, 10100, 9750, mode);
            const SCalc r = Calc(lib, kDate, 932);
            EXPECT_EQ(r.iResult, 2);
            const float expected[2][4] = {{2.5f, 3, 1, 4.5f}, {250, 300, 98.039215f, 441.17648f}};
            for (int k = 0; k < 4; ++k)
                EXPECT_FLOAT_EQ(r.arrOut[k], expected[mode == 2 ? 0 : 1][k]) << mode << " " << k;
        }
        // The start bar at the top of the window: no excursion.
        Add(lib, "UP", kDate, 930, 10000, 10000, 2);
        Add(lib, "UP", kDate, 931, 10000, 10000, 2);
        Add(lib, "UP", kDate, 932, 10000, 10000, 2);
        const SCalc flat = Calc(lib, kDate, 932);
        EXPECT_EQ(flat.iResult, 2);
        EXPECT_EQ(flat.arrOut[0] + flat.arrOut[1] + flat.arrOut[2] + flat.arrOut[3], 0);
    }
    const std::vector<std::string> rets = LogLinesWith("ret=");
    ASSERT_EQ(rets.size(), 4u);
    EXPECT_NE(rets[1].find("Tovrik          |"), std::string::npos);
    EXPECT_NE(rets[1].find("a|ret=   2, Long=    2.5000+     3.0000-, Short=    1.0000+     "
                           "4.5000-"),
              std::string::npos)
        << rets[1];
}

TEST_F(NivrelTovrik, DayStopSymbolSwitchAndLateBar) {
    if (RunInHost()) return;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    // Scope 3 over a day end: the last bar of the day, then two bars of the next
    // day that reach far. With I 1 (mode 3) only the first day's bar counts.
    for (int mode : {3, -3}) {
        const char *sym = mode > 0 ? "D1" : "D0";
        Add(lib, sym, kDate, 1558, 10200, 10000, mode);
        Add(lib, sym, kDate, 1600, 10250, 9950, mode);
        Add(lib, sym, kDate + 1, 931, 11000, 9000, mode);
        Add(lib, sym, kDate + 1, 932, 11000, 9000, mode);
        const SCalc r = Calc(lib, kDate + 1, 932);
        EXPECT_EQ(r.iResult, 3);
        if (mode > 0) {
            EXPECT_FLOAT_EQ(r.arrOut[0], 0.5f);
            EXPECT_FLOAT_EQ(r.arrOut[1], 2.5f);
        } else {
            EXPECT_FLOAT_EQ(r.arrOut[0], 10);
            EXPECT_FLOAT_EQ(r.arrOut[1], 10);
        }
    }
    // A switch empties the store; switching back starts empty again.
    EXPECT_EQ(Add(lib, "A", kDate, 930, 10200, 10000, 2), 1);
    EXPECT_EQ(Add(lib, "A", kDate, 931, 10200, 10000, 2), 2);
    EXPECT_EQ(Add(lib, "B", kDate, 930, 10200, 10000, 2), 1);
    EXPECT_EQ(Add(lib, "A", kDate, 932, 10200, 10000, 2), 1);
    EXPECT_EQ(Calc(lib, kDate, 931).iResult, -1);

    // A late bar goes in at its place and is found; the calculation sees the order
    // of time.
    Add(lib, "LT", kDate, 930, 10200, 10000, 2);
    Add(lib, "LT", kDate, 932, 10200, 10000, 2);
    Add(lib, "LT", kDate, 933, 10200, 10000, 2);
    EXPECT_EQ(Add(lib, "LT", kDate, 931, 10500, 9800, 2), 4);
    EXPECT_EQ(Add(lib, "LT", kDate, 931, 10200, 10000, 2), 4);
    SCalc r = Calc(lib, kDate, 932);  // start 930, window 931 and 932
    EXPECT_EQ(r.iResult, 2);
    EXPECT_FLOAT_EQ(r.arrOut[0], 2);
    EXPECT_FLOAT_EQ(r.arrOut[1], 5);
    r = Calc(lib, kDate, 933);  // start 931
    EXPECT_EQ(r.iResult, 2);
    EXPECT_FLOAT_EQ(r.arrOut[1], 4);   // 102 over the start low 98
    EXPECT_FLOAT_EQ(r.arrOut[3], 5);   // 100 under the start high 105
    EXPECT_EQ(Calc(lib, kDate, 931).iResult, -1);  // one point before it
}

}  // namespace
