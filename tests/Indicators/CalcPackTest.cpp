// The value stack: running results of every push kind, the ring and its clamp, the
// statistics, the messages of a stack without slots, and the running sums of the
// simple and linearly weighted averages against the walk, bit for bit.
#include "Core/Indicators/CalcPack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Core/Text/Txt.h"
#include "tests/Support/TestLogHook.h"

namespace {

using kvt_test::ClearLoggedLines;
using kvt_test::LoggedTexts;

std::vector<std::string> Messages() {
    return LoggedTexts("CalcPack");
}

// The values newest first.
std::vector<float> Ages(const CalcPack &s) {
    std::vector<float> v;
    for (unsigned long a = 0; a < s.nCount; ++a) {
        float x = -1;
        EXPECT_EQ(s.GetStackVal(&x, a, 0), 1);
        v.push_back(x);
    }
    return v;
}

enum class EPush { kEma, kWgtAvg, kWgtSumNewest, kWgtSumOldest, kWAvg, kMa };

int DoPush(CalcPack &s, EPush kind, float v) {
    switch (kind) {
    case EPush::kEma: return s.AddEma(v);
    case EPush::kWgtAvg: return s.AddWgtAvg(v);
    case EPush::kWgtSumNewest: return s.AddWgtSum(v, 1);
    case EPush::kWgtSumOldest: return s.AddWgtSum(v, 0);
    case EPush::kWAvg: return s.AddWAvg(v);
    case EPush::kMa: return s.AddMa(v);
    }
    return -1;
}

TEST(CalcPack, RunningResultsOfEveryPushKind) {
    struct Case {
        const char *sName;
        int nLength;
        float fExpExponent;  // 0: no weights
        std::vector<std::pair<int, float>> weights;  // SetWgtVal before the pushes
        EPush ePush;
        std::vector<float> values;
        std::vector<float> results;  // fValue after each push
    };
    const Case cases[] = {
        {"EmaUsesTheLength", 9, 0, {}, EPush::kEma, {10, 20, 20}, {10, 12, 13.6f}},
        {"EmaOnAShortWrap", 3, 0, {}, EPush::kEma, {4, 8, 8, 8}, {4, 6, 7, 7.5f}},
        {"WAvgNewestHeaviest", 5, 0, {}, EPush::kWAvg, {1, 2, 3}, {1, 5.0f / 3, 14.0f / 6}},
        {"WAvgFullRing", 3, 0, {}, EPush::kWAvg, {1, 2, 3, 4}, {1, 5.0f / 3, 14.0f / 6, 20.0f / 6}},
        {"MaFullRing", 3, 0, {}, EPush::kMa, {3, 6, 9, 12}, {3, 4.5f, 6, 9}},
        {"WgtAvgAllWeightsZero", 4, 0, {{0, 0}}, EPush::kWgtAvg, {1, 2, 6}, {1, 1.5f, 3}},
        {"WgtAvgNoWeightsIsTheMean", 4, 0, {}, EPush::kWgtAvg, {1, 2, 6}, {1, 1.5f, 3}},
        // weights 1, 1/2, 1/3 (exponent 1): (6 + 2/2 + 1/3) / (1 + 1/2 + 1/3)
        {"WgtAvgExpWeights", 3, 1, {}, EPush::kWgtAvg, {1, 2, 6},
         {1, (2 + 0.5f) / 1.5f, (6 + 1 + 1.0f / 3) / (1 + 0.5f + 1.0f / 3)}},
        // weights 1, 2, 3 by age: flag 1 puts weight 0 (1) on the newest value
        {"WgtSumWeightOnNewest", 3, 0, {{0, 1}}, EPush::kWgtSumNewest, {5}, {5}},
        {"WgtSumNoWeightsIsTheSum", 3, 0, {}, EPush::kWgtSumNewest, {1, 2, 4, 8}, {1, 3, 7, 14}},
        {"WgtSumNoWeightsOldestFlag", 3, 0, {}, EPush::kWgtSumOldest, {1, 2, 4}, {1, 3, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        CalcPack s;
        if (c.fExpExponent != 0) {
            ASSERT_EQ(s.InitExpWgt(c.nLength, c.fExpExponent), 1);
        } else {
            ASSERT_EQ(s.Init(c.nLength), 1);
        }
        for (const auto &w : c.weights) ASSERT_EQ(s.SetWgtVal(w.second, w.first), 1);
        for (size_t i = 0; i < c.values.size(); ++i) {
            ASSERT_EQ(DoPush(s, c.ePush, c.values[i]), 1);
            EXPECT_FLOAT_EQ(s.fValue, c.results[i]) << "push " << i;
        }
    }
}

TEST(CalcPack, WeightedSumBothWaysAndExponentialWeights) {
    CalcPack s;
    ASSERT_EQ(s.InitExpWgt(4, 2), 1);
    EXPECT_EQ(s.iWgtType, 1);
    // weight i - 1 = 1 / i^(1/2)
    for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(s.pWgt[i - 1], 1 / std::sqrt(float(i)));
    for (int i = 0; i < 4; ++i) s.pWgt[i] = float(i + 1);  // 1, 2, 3, 4 by age
    s.AddWgtSum(1, 1);
    s.AddWgtSum(2, 1);
    EXPECT_FLOAT_EQ(s.fValue, 2 * 1 + 1 * 2);  // newest weighs pWgt[0]
    s.AddWgtSum(3, 0);
    EXPECT_FLOAT_EQ(s.fValue, 3 * 3 + 2 * 2 + 1 * 1);  // newest weighs pWgt[nCount-1]
    s.pWgt[1] = -1;  // negative and zero weights are used as they are
    s.AddWgtSum(4, 1);
    EXPECT_FLOAT_EQ(s.fValue, 4 * 1 + 3 * -1 + 2 * 3 + 1 * 4);
    // The weighted average skips a non-positive weight (it weighs 1).
    s.AddWgtAvg(5);  // ages 5, 4, 3, 2 with weights 1, (-1 -> 1), 3, 4
    EXPECT_FLOAT_EQ(s.fValue, (5 + 4 + 9 + 8) / 9.0f);

    // A zero or NaN exponent is refused before anything changes.
    CalcPack t;
    ClearLoggedLines();
    EXPECT_EQ(t.InitExpWgt(4, 0), 0);
    EXPECT_EQ(t.InitExpWgt(4, std::nanf("")), 0);
    EXPECT_EQ(t.IsEmpty(), 1);
    EXPECT_EQ(t.iWgtType, 0);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0].rfind("InitExpWgt: Invalid Exponent", 0), 0u) << Messages()[0];

    // On a stack that already has the length, the missing weights are allocated.
    CalcPack u;
    ASSERT_EQ(u.Init(3), 1);
    ASSERT_EQ(u.pWgt, nullptr);
    ASSERT_EQ(u.InitExpWgt(3, 1), 1);
    ASSERT_NE(u.pWgt, nullptr);
    EXPECT_FLOAT_EQ(u.pWgt[2], 1.0f / 3);
}

TEST(CalcPack, RingAgesAndClamp) {
    CalcPack s;
    ASSERT_EQ(s.Init(3), 1);
    for (float v : {1, 2, 3, 4}) ASSERT_EQ(s.Add(v), 1);
    EXPECT_EQ(Ages(s), (std::vector<float>{4, 3, 2}));
    EXPECT_EQ(s.fMax, 4);
    EXPECT_EQ(s.fMin, 1);  // the extremes keep values that left the ring
    float out = -1;
    EXPECT_EQ(s.GetStackVal(&out, 3, 0), 0);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(s.GetStackVal(&out, 3, 1), 1);
    EXPECT_EQ(out, 2);
    EXPECT_EQ(s.SetStackVal(9, 7), 1);  // age lowered to the oldest
    EXPECT_EQ(Ages(s), (std::vector<float>{4, 3, 9}));
    CTxt list;
    EXPECT_EQ(s.GetValList(list, 1), 17);
    EXPECT_STREQ(list, "[0]=4+[1]=3+[2]=9");
    s.SetStackVal(2.5f, 0);
    s.GetValList(list, 0);
    EXPECT_STREQ(list, "2.5+3+9");

    // Oldest-first walks start at the head of a full ring.
    float lo = 0, hi = 0;
    EXPECT_EQ(s.FindMin(&lo), 1);
    EXPECT_EQ(s.FindMax(&hi), 1);
    EXPECT_EQ(lo, 2.5f);
    EXPECT_EQ(hi, 9);
    float chg = 0;
    EXPECT_EQ(s.AvgChg(&chg), 1);  // 9, 3, 2.5 oldest first
    EXPECT_FLOAT_EQ(chg, (2.5f - 9) / 2);

    // Reset keeps the slots, SetWrap narrows the ring, Release frees.
    s.Reset(3);
    EXPECT_EQ(s.IsEmpty(), 0);
    EXPECT_EQ(s.nCount, 0u);
    EXPECT_EQ(s.fMax, 0);
    s.SetWrap(9);  // another length: Init(9), then count and wrap 9
    EXPECT_EQ(s.nLength, 9);
    EXPECT_EQ(s.nWrap, 9u);
    EXPECT_EQ(s.nCount, 9u);
    s.SetWrap(0);
    EXPECT_EQ(s.nLength, 0);  // SetWrap(0) is Init(0): no slots
    EXPECT_EQ(s.IsEmpty(), 1);
    ASSERT_EQ(s.Init(5), 1);
    s.SetWrap(5);
    s.SetWrap(5);
    EXPECT_EQ(s.nWrap, 5u);

    // Fill pushes up to the length, less keep.
    CalcPack f;
    f.Init(5);
    f.Add(1);
    EXPECT_EQ(f.Fill(7, 3), 1);
    EXPECT_EQ(f.nCount, 2u);
    EXPECT_EQ(f.Fill(7, 9), -6);
    EXPECT_EQ(f.nCount, 2u);
    EXPECT_EQ(f.Fill(7, 0), 3);
    EXPECT_EQ(f.Fill(7, 0), 0);
}

TEST(CalcPack, Statistics) {
    CalcPack s;
    s.Init(8);
    for (float v : {2, 4, 4, 4, 5, 5, 7, 9}) s.AddMa(v);
    EXPECT_FLOAT_EQ(s.CalcStdDev(1, 1), std::sqrt(32.0f / 7));
    EXPECT_FLOAT_EQ(s.CalcStdDev(0, 0), 2);
    EXPECT_EQ(s.fValue, 5);
    s.fValue = 0;  // bRecalc 0 trusts fValue as the mean
    EXPECT_FLOAT_EQ(s.CalcStdDev(0, 0), std::sqrt((4 + 16 * 3 + 25 * 2 + 49 + 81) / 8.0f));

    CalcPack m;
    m.Init(4);
    for (float v : {5, 1, 3, 2}) m.Add(v);
    EXPECT_FLOAT_EQ(m.CalcMedian(), 2.5f);
    EXPECT_EQ(std::vector<float>(m.pVal, m.pVal + 4), (std::vector<float>{1, 2, 3, 5}));
    m.Reset(4);
    EXPECT_EQ(m.CalcMedian(), 0);
    for (float v : {5, 1, 3}) m.Add(v);
    EXPECT_EQ(m.CalcMedian(), 3);

    CalcPack p;
    p.Init(5);
    for (float v : {0, 2, -4}) p.Add(v);
    EXPECT_EQ(p.GetAvgPos(), 1);  // the zero counts
    EXPECT_EQ(p.GetSumPos(), 2);
    EXPECT_EQ(p.GetSumNeg(), -4);
    EXPECT_EQ(p.GetAvgNeg(), -4);
    EXPECT_EQ(p.GetSum(), -2);

    // FindValue returns slots, searching from the oldest (dir 1) or down from
    // slot nCount - 1 (dir 0).
    CalcPack f;
    f.Init(5);
    for (float v : {1, 2, 3, 2}) f.Add(v);
    EXPECT_EQ(f.FindValue(2, 1), 1);
    EXPECT_EQ(f.FindValue(2, 0), 3);
    EXPECT_EQ(f.FindValue(2, 7), 1);
    EXPECT_EQ(f.FindValue(9, 1), -3);
    EXPECT_EQ(f.FindValue(9, 0), -3);
    f.Reset(5);
    EXPECT_EQ(f.FindValue(2, 1), -2);

    // Sign runs over the oldest to the second newest value.
    CalcPack r;
    r.Init(6);
    for (float v : {1, -2, 0, -3, 4, -9}) r.Add(v);
    float a = 99, b = 99;
    EXPECT_EQ(r.GetStraightRun(0, &a, &b), 1);
    EXPECT_EQ(a, -3);  // -2, then 0 and -3 overwrite; 4 does not; -9 is the newest
    EXPECT_EQ(b, -3);
    EXPECT_EQ(r.GetStraightRun(1, &a, &b), 1);
    EXPECT_EQ(a, 1);
    CalcPack one;
    one.Init(3);
    one.Add(5);
    a = 99;
    EXPECT_EQ(one.GetStraightRun(1, &a, &b), 0);
    EXPECT_EQ(a, 99);
}

TEST(CalcPack, StochReadingAndItsRefusals) {
    CalcPack lows, highs;
    lows.Init(5);
    highs.Init(5);
    for (float v : {4, 2, 3}) lows.Add(v);
    for (float v : {6, 10, 7}) highs.Add(v);
    // slot 0 holds the first low (4): (|4 - 2| / |10 - 2| - 0.5) * 200
    EXPECT_EQ(lows.CalcStoch(&highs), 1);
    EXPECT_FLOAT_EQ(lows.pVal[1], -50);
    EXPECT_EQ(lows.pVal[2], 2);
    EXPECT_EQ(lows.pVal[3], 10);

    struct Case {
        const char *sName;
        int nLength;
        int nValues;
        int nOtherLength;  // -1: null
        int nOtherValues;
        const char *sMessage;
    };
    const Case cases[] = {
        {"NoSlots", 0, 0, 5, 1, "Stoch: Stack not initialized"},
        {"TooShort", 3, 3, 5, 1, "Stoch: Stack too short (Len=3)"},
        {"Empty", 5, 0, 5, 1, "Stoch: No Values yet"},
        {"OtherNull", 5, 1, -1, 0, "Stoch: No Highs"},
        {"OtherWithoutSlots", 5, 1, 0, 0, "Stoch: No Highs"},
        {"OtherEmpty", 5, 1, 5, 0, "Stoch: No Highs"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        CalcPack s, o;
        s.Init(c.nLength);
        for (int i = 0; i < c.nValues; ++i) s.Add(float(i));
        o.Init(c.nOtherLength);
        for (int i = 0; i < c.nOtherValues; ++i) o.Add(float(i));
        ClearLoggedLines();
        EXPECT_EQ(s.CalcStoch(c.nOtherLength < 0 ? nullptr : &o), 0);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.sMessage});
    }
}

TEST(CalcPack, StackWithoutSlotsLogsEachOperation) {
    CalcPack s;
    ASSERT_EQ(s.Init(0), 1);
    EXPECT_EQ(s.IsEmpty(), 1);
    ClearLoggedLines();
    float out = 5;
    CTxt list;
    EXPECT_EQ(s.Add(1), 0);
    EXPECT_EQ(s.AddEma(1), 0);
    EXPECT_EQ(s.AddWgtAvg(1), 0);
    EXPECT_EQ(s.AddWgtSum(1, 1), 0);
    EXPECT_EQ(s.AddWAvg(1), 0);
    EXPECT_EQ(s.AddMa(1), 0);
    EXPECT_EQ(s.GetStackVal(&out, 0, 1), 0);
    EXPECT_EQ(out, 5);
    EXPECT_EQ(s.SetStackVal(1, 0), 0);
    EXPECT_EQ(s.GetSum(), 0);
    EXPECT_EQ(s.GetAvgNeg(), 0);
    EXPECT_EQ(s.FindMax(&out), 0);
    EXPECT_EQ(s.FindValue(1, 1), -1);
    EXPECT_EQ(s.AvgChg(&out), 0);
    EXPECT_EQ(s.GetStraightRun(1, &out, &out), 0);
    EXPECT_EQ(s.RemoveLastVal(1), -1);
    EXPECT_EQ(s.Fill(1, 0), 0);
    EXPECT_EQ(s.GetValList(list, 0), 0);
    EXPECT_EQ(s.CalcStdDev(1, 1), 0);
    EXPECT_EQ(s.CalcMedian(), 0);
    const std::vector<std::string> expected = {
        "Add: Stack not initialized",         "AddEMA: Stack not initialized",
        "AddWgtAvg: Stack not initialized",   "AddWAvg: Stack not initialized",
        "AddWAvg: Stack not initialized",     "AddMA: Stack not initialized",
        "GetStackVal: Stack not initialized", "SetStackVal: Stack not initialized",
        "Stoch: Stack not initialized",       "Stoch: Stack not initialized",
        "MinMax: Stack not initialized",      "MinMax: Stack not initialized",
        "AvgChg: Stack not initialized",      "MinMax: Stack not initialized",
    };
    EXPECT_EQ(Messages(), expected);

    // No values yet: the readers answer 0 and say so.
    CalcPack e;
    e.Init(3);
    ClearLoggedLines();
    out = 5;
    EXPECT_EQ(e.GetStackVal(&out, 0, 1), 0);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(e.SetStackVal(1, 0), 0);
    EXPECT_EQ(e.RemoveLastVal(1), -2);
    EXPECT_EQ(e.FindMin(&out), 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"GetStackVal: No Values yet",
                                                    "SetStackVal: No Values yet"}));

    // Lengths Init refuses.
    ClearLoggedLines();
    EXPECT_EQ(e.Init(1000001), 0);
    EXPECT_EQ(e.IsEmpty(), 1);
    EXPECT_EQ(e.Add(1), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Excessive Stack Length: 1000001",
                                                    "Add: Stack not initialized"}));
    EXPECT_EQ(e.Init(1000000), 1);
}

TEST(CalcPack, WeightsOnAStackWithoutWeightType) {
    CalcPack s;
    s.Init(4);
    EXPECT_EQ(s.SetWgtVal(7, 1), 1);
    EXPECT_EQ(s.SetWgtVal(5, 2), 1);
    EXPECT_EQ(s.pWgt[1], 0);
    EXPECT_EQ(s.pWgt[2], 5);
    EXPECT_EQ(s.iWgtType, 0);
    EXPECT_EQ(s.SetWgtVal(1, 4), 0);
    EXPECT_EQ(s.SetWgtVal(1, -1), 0);
    // With weight type 1 every weight keeps its value.
    CalcPack t;
    t.InitExpWgt(3, 1);
    t.SetWgtVal(7, 1);
    EXPECT_EQ(t.pWgt[0], 1);
    EXPECT_EQ(t.pWgt[1], 7);
}

TEST(CalcPack, RemovedValuesCountAsZerosUntilOverwritten) {
    CalcPack s;
    s.Init(5);
    for (float v : {1, 2, 3}) s.AddMa(v);
    EXPECT_EQ(s.RemoveLastVal(1), 0);
    EXPECT_EQ(s.nCount, 3u);
    EXPECT_EQ(Ages(s), (std::vector<float>{2, 1, 0}));
    EXPECT_EQ(s.GetSum(), 3);
    // The next push goes into the zeroed slot without raising the count.
    s.AddMa(7);
    EXPECT_EQ(s.nCount, 3u);
    EXPECT_EQ(std::vector<float>(s.pVal, s.pVal + 3), (std::vector<float>{1, 2, 7}));
    EXPECT_FLOAT_EQ(s.fValue, 10.0f / 3);
    s.AddMa(8);
    EXPECT_EQ(s.nCount, 4u);
    EXPECT_EQ(Ages(s), (std::vector<float>{8, 7, 2, 1}));
    EXPECT_FLOAT_EQ(s.fValue, 18.0f / 4);
    s.AddWAvg(1);
    EXPECT_FLOAT_EQ(s.fValue, (5 * 1 + 4 * 8 + 3 * 7 + 2 * 2 + 1 * 1) / 15.0f);

    // On a full ring the head steps back over the wrap.
    CalcPack f;
    f.Init(3);
    for (float v : {1, 2, 3, 4}) f.AddMa(v);  // slots 4, 2, 3; head 1
    EXPECT_EQ(f.RemoveLastVal(2), 0);          // zeroes slot 0, then slot 2
    EXPECT_EQ(std::vector<float>(f.pVal, f.pVal + 3), (std::vector<float>{0, 2, 0}));
    EXPECT_EQ(f.nCount, 3u);
    f.AddMa(6);
    EXPECT_EQ(Ages(f), (std::vector<float>{6, 2, 0}));
    EXPECT_FLOAT_EQ(f.fValue, 8.0f / 3);
    EXPECT_EQ(f.RemoveLastVal(9), 0);  // at most nCount slots
    EXPECT_EQ(f.GetSum(), 0);
}

TEST(CalcPack, CopyIsIndependentAndReleaseHasTwoForms) {
    CalcPack src;
    src.InitExpWgt(4, 1);
    for (float v : {1, 2, 3}) src.AddWAvg(v);
    CalcPack dst;
    dst.Init(9);
    dst.Copy(&src);
    EXPECT_EQ(dst.nLength, 4);
    EXPECT_EQ(dst.iWgtType, 1);
    EXPECT_EQ(Ages(dst), Ages(src));
    EXPECT_EQ(dst.fValue, src.fValue);
    EXPECT_EQ(dst.pWgt[3], 0.25f);
    EXPECT_NE(dst.pVal, src.pVal);
    dst.AddWAvg(4);
    src.AddWAvg(5);
    EXPECT_FLOAT_EQ(dst.fValue, (4 * 4 + 3 * 3 + 2 * 2 + 1) / 10.0f);
    EXPECT_EQ(Ages(src)[0], 5);

    // A source of weight type 1 without a weight array copies zero weights.
    CalcPack noWgt;
    noWgt.Init(3);
    noWgt.Add(1);
    noWgt.iWgtType = 1;
    CalcPack c2;
    c2.Copy(&noWgt);
    ASSERT_NE(c2.pWgt, nullptr);
    EXPECT_EQ(c2.pWgt[0] + c2.pWgt[1] + c2.pWgt[2], 0);
    // An empty source leaves an empty copy.
    CalcPack none, c3;
    c3.Init(3);
    c3.Copy(&none);
    EXPECT_EQ(c3.IsEmpty(), 1);

    CalcPack a;
    a.Init(3);
    a.AddMa(4);
    a.AddMa(-2);
    a.Release();
    EXPECT_EQ(a.IsEmpty(), 1);
    EXPECT_EQ(a.fValue + a.fMax + a.fMin, 0);
    EXPECT_EQ(a.iHead, 2u);  // the head is left
    CalcPack k;
    k.Init(3);
    k.AddMa(4);
    k.AddMa(-2);
    k.Release(CalcPack::kKeepResults);
    EXPECT_EQ(k.IsEmpty(), 1);
    EXPECT_EQ(k.nLength, 0);
    EXPECT_EQ(k.fValue, 1);
    EXPECT_EQ(k.fMax, 4);
    EXPECT_EQ(k.fMin, -2);
}

// The walk of the averages as the stack defines it: the simple average over the
// slots in storage order, the linear one by age, both in long double.
float WalkMa(const CalcPack &s) {
    long double sum = 0;
    for (unsigned i = 0; i < s.nCount; ++i) sum += s.pVal[i];
    return static_cast<float>(sum / s.nCount);
}
float WalkWAvg(const CalcPack &s) {
    long double sum = 0, wsum = 0;
    for (unsigned k = 0; k < s.nCount; ++k) {
        long long slot = static_cast<long long>(s.iHead) - k - 1;
        if (slot < 0) slot += s.nCount;
        sum += static_cast<long double>(s.nCount - k) * s.pVal[slot];
        wsum += s.nCount - k;
    }
    return static_cast<float>(sum / wsum);
}

::testing::AssertionResult SameBits(float a, float b) {
    if (std::memcmp(&a, &b, sizeof a) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " differs from the walk's " << b;
}

TEST(CalcPack, RunningAveragesGiveTheWalksBits) {
    struct Case {
        const char *sName;
        int nLength;
        std::function<float(std::mt19937 &, int)> next;
    };
    const Case cases[] = {
        // a two-decimal random walk near 100: exact, the running sums are used
        {"PriceWalk", 120,
         [](std::mt19937 &g, int) {
             static float p = 100;
             p += float(int(g() % 21) - 10) / 100;
             return p;
         }},
        {"Volumes", 1000, [](std::mt19937 &g, int) { return float(g() % 100000); }},
        // values far apart in scale break exactness: the walk is taken
        {"MixedScales", 50,
         [](std::mt19937 &g, int i) {
             return i % 7 == 0 ? 1e30f * float(g() % 100) : float(g()) * 1e-20f;
         }},
        {"Infinities", 10,
         [](std::mt19937 &g, int i) {
             return i == 300 ? INFINITY : i == 301 ? -INFINITY : float(g() % 1000) / 8;
         }},
        {"Subnormals", 30, [](std::mt19937 &g, int) { return float(g() % 1000) * 1e-43f; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        std::mt19937 gen(7);
        CalcPack ma, wavg;
        ma.Init(c.nLength);
        wavg.Init(c.nLength);
        for (int i = 0; i < 20000; ++i) {
            const float v = c.next(gen, i);
            ma.AddMa(v);
            wavg.AddWAvg(v);
            ASSERT_TRUE(SameBits(ma.fValue, WalkMa(ma))) << "push " << i;
            ASSERT_TRUE(SameBits(wavg.fValue, WalkWAvg(wavg))) << "push " << i;
            if (i == 10000) {  // operations that change the slots behind the sums
                ma.SetStackVal(3.25f, 2);
                wavg.RemoveLastVal(3);
                ma.CalcMedian();
            }
            if (i == 15000) {
                ma.Reset(static_cast<unsigned short>(c.nLength));
                wavg.SetWrap(static_cast<unsigned short>(c.nLength / 2));
            }
        }
    }
}

}  // namespace
