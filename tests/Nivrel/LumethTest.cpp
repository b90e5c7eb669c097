// The Lumeth adaptive average through the loaded library: its warm-up and first
// fits on hand series, the response factors, replacement of a bar, day restarts,
// instance keys, and a long bar series against an independent reference.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/Nivrel/BarSeries.h"
#include "tests/Nivrel/LumethReference.h"
#include "tests/Nivrel/NivrelHost.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt_nivrel_test::CHostTest;
using kvt_nivrel_test::CNivrel;
using kvt_nivrel_test::kPointerPrefix;

constexpr int kDate = 1151117;

class NivrelLumeth : public CHostTest {
  protected:
    // Calls KVT_Lumeth once per value, bar counters from first on.
    static std::vector<float> Run(CNivrel &lib, const char *symbol,
                                  const std::vector<float> &values, int scopeRegr, int scopeWgt,
                                  int respFac, int barType, int key, int firstBar = 1,
                                  int date = kDate) {
        std::vector<float> out;
        int bar = firstBar;
        for (float v : values) {
            out.push_back(lib.KVT_Lumeth(symbol, scopeRegr, scopeWgt, v, date, 930, respFac, 0,
                                         barType, key, bar++));
        }
        return out;
    }
    std::vector<std::string> LogLinesWith(const std::string &part) const {
        std::vector<std::string> found;
        for (const std::string &line : Lines(LogText())) {
            if (line.find(part) != std::string::npos) found.push_back(line);
        }
        return found;
    }
};

TEST_F(NivrelLumeth, WarmUpAndFirstFits) {
    if (RunInHost()) return;
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        const std::vector<float> ramp = {1, 2, 3, 4, 5, 6, 7};
        // nScopeRegr 10: g = 4; the raw weighted average while f < 4, then the fits.
        const std::vector<float> intraday = Run(lib, "ES", ramp, 10, 6, 50, 1, 1);
        const float expected[] = {1, 5.0f / 3, 14.0f / 6, 3, 4, 5, 5.545455f};
        for (size_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(intraday[i], expected[i]) << i;
        // Bar type 2 gives no value during the warm-up.
        const std::vector<float> daily = Run(lib, "ES", ramp, 10, 6, 50, 2, 1);
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(daily[i], 1e9f) << i;
        EXPECT_FLOAT_EQ(daily[5], 5);
        EXPECT_FLOAT_EQ(daily[6], 5.545455f);
        // nScopeRegr 1 gives every value back; a null symbol too.
        EXPECT_EQ(Run(lib, "ES", ramp, 1, 6, 50, 1, 1), ramp);
        EXPECT_EQ(lib.KVT_Lumeth(nullptr, 10, 6, 4.5f, kDate, 930, 50, 0, 1, 1, 1), 4.5f);

        // A constant series gives the constant, positive or negative (a bar without
        // a move keeps its value).
        for (float c : {42.5f, -42.5f}) {
            const std::vector<float> out =
                Run(lib, c > 0 ? "C+" : "C-", std::vector<float>(60, c), 10, 6, 50, 2, 1);
            for (size_t i = 5; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], c) << c << " " << i;
        }
        // A negative series with flat bars keeps its sign and level.
        std::vector<float> neg;
        for (int i = 0; i < 80; ++i) neg.push_back(-100.0f - float(i / 3) * 0.25f);
        const std::vector<float> out = Run(lib, "N", neg, 10, 6, 80, 2, 1);
        for (size_t i = 5; i < out.size(); ++i) {
            EXPECT_NEAR(out[i], neg[i], 0.75f) << i;
        }
    }
    // The start line carries no channel, level 1.
    const std::vector<std::string> starts = LogLinesWith("Lumeth: Initializing Sym=ES, BarType=1");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NE(starts[0].find(std::string("a|Lumeth: Initializing Sym=ES, BarType=1, Len=10 (") +
                             kPointerPrefix),
              std::string::npos)
        << starts[0];
    EXPECT_EQ(starts[0].find("Lumeth "), std::string::npos);  // no channel column
}

TEST_F(NivrelLumeth, ResponseFactors) {
    if (RunInHost()) return;
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        std::vector<float> walk, twice;
        float p = 100;
        for (int i = 0; i < 60; ++i) {
            p += float((i * 7919) % 11 - 5) * 0.25f;
            walk.push_back(p);
            twice.push_back(p);
            twice.push_back(p);
        }
        // 250 adds each value twice with factor 50 (bar type 1: a warm-up of bar type
        // 2 fails the first add and ends the call).
        const std::vector<float> a = Run(lib, "RF", walk, 10, 6, 250, 1, 1);
        const std::vector<float> b = Run(lib, "RF", twice, 10, 6, 50, 1, 1);
        for (size_t i = 0; i < walk.size(); ++i) EXPECT_EQ(a[i], b[2 * i + 1]) << i;
        // -1820 gives the newest value; -1818 and -1819 the line and the parabola of
        // the values up to the bar before.
        EXPECT_EQ(Run(lib, "RF", walk, 10, 6, -1820, 2, 1), walk);
        const std::vector<float> ramp = {1, 2, 3, 4, 5, 6, 7, 8};
        const std::vector<float> line = Run(lib, "L", ramp, 10, 6, -1818, 2, 1);
        EXPECT_FLOAT_EQ(line[7], 7);
        const std::vector<float> squares = {0, 1, 4, 9, 16, 25, 36, 49};
        EXPECT_FLOAT_EQ(Run(lib, "Q", squares, 10, 6, -1819, 2, 1)[7], 36);
        // Any other negative factor works as 60.
        EXPECT_EQ(Run(lib, "R60", walk, 10, 6, -5, 2, 1), Run(lib, "R60", walk, 10, 6, 60, 2, 1));
        // 61 writes the debug line.
        Run(lib, "D", {5, 6}, 10, 6, 61, 1, 1);
    }
    const std::vector<std::string> debug = LogLinesWith("ret = Lumeth(");
    ASSERT_EQ(debug.size(), 2u);
    EXPECT_NE(debug[1].find("a|ret = Lumeth(nScopeRegr,nScopeWgt,    6.00000f,1151117, 930,"
                            "nRespFac,0,1,1); // RespFac=61, Res=    5.66667, Bar=    2"),
              std::string::npos)
        << debug[1];
}

TEST_F(NivrelLumeth, ReplacementAndDayRestarts) {
    if (RunInHost()) return;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    // The sixth bar again with 100: the fits still end at 5, the raw average takes
    // 100 beside the first 6, and the final average has 5 twice.
    Run(lib, "RP", {1, 2, 3, 4, 5, 6}, 10, 6, 50, 1, 1);
    EXPECT_FLOAT_EQ(lib.KVT_Lumeth("RP", 10, 6, 100, kDate, 930, 50, 0, 1, 1, 6), (43.2f + 5) / 2);
    Run(lib, "RN", {1, 2, 3, 4, 5, 6}, 10, 6, 50, 1, 1);
    EXPECT_FLOAT_EQ(lib.KVT_Lumeth("RN", 10, 6, 100, -kDate, 930, 50, 0, 1, 1, 7), (43.2f + 5) / 2);
    // Bar type 1 with key 0 starts again on a new date; with key 1 it goes on.
    const std::vector<float> day = {10, 11, 12, 13, 14, 15, 16, 17};
    Run(lib, "DR", day, 10, 6, 50, 1, 0);
    Run(lib, "DR", day, 10, 6, 50, 1, 1);
    EXPECT_EQ(lib.KVT_Lumeth("DR", 10, 6, 50, kDate + 1, 930, 50, 0, 1, 0, 9), 50);
    EXPECT_NE(lib.KVT_Lumeth("DR", 10, 6, 50, kDate + 1, 930, 50, 0, 1, 1, 9), 50);
    // An earlier date starts the instance again.
    EXPECT_EQ(lib.KVT_Lumeth("DR", 10, 6, 7, kDate - 1, 930, 50, 0, 1, 1, 10), 7);
}

TEST_F(NivrelLumeth, InstanceKeys) {
    if (RunInHost()) return;
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        struct Call {
            const char *sSymbol;
            int nScopeRegr, nScopeWgt, nRespFac, barType, key;
        };
        const Call calls[] = {
            {"ES", 10, 0, 50, 1, 1},   // nScopeWgt 10 / 2 = 5
            {"es", 10, 5, 50, 1, 1},   // the same instance
            {"ES", 30, 0, 50, 1, 1},   // 30 / 3 = 10
            {"ES", 30, 10, 50, 1, 1},  // the same
            {"ES", 3, -4, 50, 1, 1},   // 3 / 2 = 1, raised to 2
            {"ES", 3, 2, 50, 1, 1},    // the same
            {"ES", 10, 6, 50, 1, 1},   // differs in nScopeWgt only: its own
            {"ES", 10, 6, 150, 1, 1},  // nRespFac as passed is in the key
            {"ES", 10, 6, 50, 2, 1},  {"ES", 10, 6, 50, 1, 2}, {"NQ", 10, 6, 50, 1, 1},
        };
        int bar = 1;
        for (const Call &c : calls) {
            lib.KVT_Lumeth(c.sSymbol, c.nScopeRegr, c.nScopeWgt, 10, kDate, 930, c.nRespFac, 0,
                           c.barType, c.key, bar++);
        }
    }
    EXPECT_EQ(LogLinesWith("Lumeth: Initializing").size(), 8u);
    EXPECT_EQ(LogLinesWith("Lumeth: Initializing Sym=es").size(), 0u);
    EXPECT_EQ(LogLinesWith("Lumeth: Initializing Sym=ES, BarType=1, Len=3 ").size(), 1u);
}

// A long series against the independent reference: within relative 1e-5 after the
// warm-up, 1e9 during it.
TEST_F(NivrelLumeth, BarSeriesAgainstTheReference) {
    if (!InHost()) {
        ASSERT_TRUE(
            kvt_test::WriteFileBytes(Path("Platform/Host.ini"), "[RELEASE]\r\nWriteLog=NO\r\n"));
        ASSERT_EQ(RunHost("Platform/Host"), 0);
        return;
    }
    const std::vector<kvt_nivrel_test::SBar> bars = kvt_nivrel_test::MakeBarSeries(26, 20000);
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    for (int scope : {10, 40}) {
        SCOPED_TRACE(scope);
        kvt_nivrel_test::CLumethReference ref(scope, scope > 12 ? scope / 3 : scope / 2, 80);
        double worst = 0;
        int bar = 1;
        for (const kvt_nivrel_test::SBar &b : bars) {
            const float v = float(b.iClose) / kvt_nivrel_test::kPriceDivisor;
            const float got =
                lib.KVT_Lumeth("SER", scope, 0, v, b.iDate, b.iTime, 80, 0, 2, 1, bar++);
            const double expected = ref.Step(v);
            if (expected == 1e9) {
                ASSERT_EQ(got, 1e9f) << bar;
                continue;
            }
            const double rel = std::fabs(got - expected) / std::fabs(expected);
            worst = std::max(worst, rel);
            ASSERT_LE(rel, 1e-5) << "bar " << bar << ": " << got << " against " << expected;
        }
        RecordProperty("worst_relative_" + std::to_string(scope), std::to_string(worst));
    }
}

}  // namespace
