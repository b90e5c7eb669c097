// The trend reversal export through the loaded library: the first bar and its
// creation line, the argument errors, instance keys, the new instance on an earlier
// date-time, short ladders and scores against averages worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/Nivrel/NivrelHost.h"

namespace {

using kvt_nivrel_test::CHostTest;
using kvt_nivrel_test::CNivrel;

constexpr int kDate = 1151117;

class NivrelTrendRev : public CHostTest {
  protected:
    struct SOut {
        int iResult;
        float fScore;
        float fSpread;
    };
    static SOut Call(CNivrel &lib, const char *symbol, float price, int time = 930, int bar = 1,
                     int key = 0, int fast = 10, int slow = 120, int date = kDate,
                     float factor = 1) {
        SOut o{0, 5, 5};
        o.iResult = lib.KVT_TrendReversal(0, symbol, date, time, bar, key, price, factor, fast,
                                          slow, &o.fScore, &o.fSpread);
        return o;
    }
};

TEST_F(NivrelTrendRev, FirstBarErrorsAndCreationLine) {
    if (RunInHost()) return;
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        // The first bar: every average is the price, the band has no width.
        SOut o = Call(lib, "ES", 100);
        EXPECT_EQ(o.iResult, 0);
        EXPECT_EQ(o.fScore, 0);
        EXPECT_EQ(o.fSpread, 0);
        // Errors clear both outputs and create nothing.
        o = Call(lib, "ES", 100, 930, 1, 0, 10, 120, 891231);
        EXPECT_EQ(o.iResult, -1);
        EXPECT_EQ(o.fScore + o.fSpread, 0);
        o = Call(lib, nullptr, 100);
        EXPECT_EQ(o.iResult, -2);
        EXPECT_EQ(o.fScore + o.fSpread, 0);
        for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
            o = Call(lib, "NAN", bad);
            EXPECT_EQ(o.iResult, -1);
            EXPECT_EQ(o.fScore + o.fSpread, 0);
        }
        // Null outputs are passed over.
        EXPECT_EQ(lib.KVT_TrendReversal(0, "ES", kDate, 931, 1, 0, 101, 1, 10, 120, nullptr,
                                        nullptr),
                  0);
        // Slow below Fast: no average, ever.
        EXPECT_EQ(Call(lib, "SF", 100, 930, 1, 0, 120, 10).iResult, -1);
        EXPECT_EQ(Call(lib, "SF", 101, 931, 1, 0, 120, 10).iResult, -1);
    }
    const std::vector<std::string> adds = LogLinesWith("AddSym");
    ASSERT_EQ(adds.size(), 2u);
    EXPECT_EQ(adds[0].substr(0, 17), "TrendRev        |");
    EXPECT_NE(adds[0].find("a|AddSym (Ver=1.2c) ret=   0, Sym=ES        , Bar=1/  0, Fast=  10, "
                           "Slow= 120, Steps=  11, Exp=0"),
              std::string::npos)
        << adds[0];
    EXPECT_NE(adds[1].find("Sym=SF        , Bar=1/  0, Fast= 120, Slow=  10,"), std::string::npos)
        << adds[1];
    EXPECT_TRUE(LogLinesWith("Sym=NAN").empty());
}

TEST_F(NivrelTrendRev, KeysAndTheNewInstanceOnAnEarlierCall) {
    if (RunInHost()) return;
    {
        CNivrel lib;
        ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
        // Fast 1, Slow 2: the averages are the price and the mean of the last two.
        EXPECT_EQ(Call(lib, "ES", 100, 930, 1, 0, 1, 2).iResult, 0);
        SOut o = Call(lib, "es", 104, 931, 1, 0, 50, 60);  // the same instance: 104 and 102
        EXPECT_EQ(o.iResult, 0);
        EXPECT_EQ(o.fScore, 75);
        EXPECT_FLOAT_EQ(o.fSpread, 2.0f * 10000 / 102);
        // Another bar or key is another instance, which starts with the band closed.
        EXPECT_EQ(Call(lib, "ES", 90, 931, 2, 0, 1, 2).fScore, 0);
        EXPECT_EQ(Call(lib, "ES", 90, 931, 1, 1, 1, 2).fScore, 0);
        // The same date-time again pushes again: 90 against the mean of 104 and 90.
        o = Call(lib, "ES", 90, 931, 1, 0, 1, 2);
        EXPECT_EQ(o.iResult, 0);
        EXPECT_EQ(o.fScore, -100);
        EXPECT_FLOAT_EQ(o.fSpread, 7.0f * 10000 / 90);
        // An earlier call starts a new ladder.
        o = Call(lib, "ES", 200, 930, 1, 0, 1, 2);
        EXPECT_EQ(o.iResult, 0);
        EXPECT_EQ(o.fScore, 0);
        EXPECT_EQ(o.fSpread, 0);
        // Without the length 1 a price can fall below the band: averages 8.5 and 9.
        Call(lib, "LO", 10, 930, 1, 0, 2, 3);
        Call(lib, "LO", 10, 931, 1, 0, 2, 3);
        o = Call(lib, "LO", 7, 932, 1, 0, 2, 3);
        EXPECT_EQ(o.iResult, 1);
        EXPECT_EQ(o.fScore, -100);
        EXPECT_FLOAT_EQ(o.fSpread, 0.5f * 10000 / 8.5f);
    }
    const std::vector<std::string> adds = LogLinesWith("AddSym");
    ASSERT_EQ(adds.size(), 5u);
    EXPECT_NE(adds[1].find("Bar=2/  0"), std::string::npos) << adds[1];
    EXPECT_NE(adds[2].find("Bar=1/  1"), std::string::npos) << adds[2];
    EXPECT_NE(adds[3].find("Sym=ES        , Bar=1/  0, Fast=   1, Slow=   2"), std::string::npos)
        << adds[3];
}

// Fast 10 with Slow 15 makes the six averages 10 to 15: after 15 rising prices they
// are the means of the last 10 to 15 values.
TEST_F(NivrelTrendRev, ShortLadderScoresAgainstItsAverages) {
    if (RunInHost()) return;
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    for (int i = 1; i <= 15; ++i) Call(lib, "SL", float(i), 900 + i, 1, 0, 10, 15);
    // Then 16: averages (7..16)/10 = 11.5 down to (2..16)/15 = 9. lo 9, hi 11.5.
    SOut o = Call(lib, "SL", 16, 916, 1, 0, 10, 15);
    EXPECT_EQ(o.iResult, 2);
    EXPECT_EQ(o.fScore, 100);
    EXPECT_FLOAT_EQ(o.fSpread, 2.5f * 10000 / 9);
    // 10.3 inside the band of the means of the last 10 to 15 values.
    std::vector<float> v;
    for (int i = 2; i <= 16; ++i) v.push_back(float(i));
    v.push_back(10.3f);
    float lo = 1e9f, hi = -1e9f;
    for (int n = 10; n <= 15; ++n) {
        long double s = 0;
        for (int k = 0; k < n; ++k) s += v[v.size() - 1 - size_t(k)];
        const float a = float(s / n);
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    ASSERT_TRUE(lo < 10.3f && 10.3f < hi);
    o = Call(lib, "SL", 10.3f, 917, 1, 0, 10, 15);
    const float w = hi - lo;
    EXPECT_FLOAT_EQ(o.fSpread, w * 10000 / lo);
    const int part = int(((long double)10.3f - lo) * 200.0L / w * (long double)0.04f);
    EXPECT_EQ(o.fScore, float(part * 25 - 100));
    EXPECT_EQ(o.iResult, 0);
}

}  // namespace
