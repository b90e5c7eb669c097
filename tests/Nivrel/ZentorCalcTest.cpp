// The Zentor calculation step on an instance: the balance times the volume ratio,
// and which averages each style feeds.
#include "Nivrel/Zentor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ZentorCalc, BalanceTimesVolumeRatio) {
    struct Case {
        float fUp, fDown, fExpected;
    };
    // VolLen 2 after a bar of 0 volume: the average is half the bar's total.
    const Case cases[] = {
        {300, 100, (1 - 100.0f / 300) * 2},
        {100, 300, (100.0f / 300 - 1) * 2},
        {0, 0, 1},  // no volume at all: ratio 1, raw +1
        {50, 0, 2},
        {0, 50, -2},
        {70, 70, 0},
    };
    for (const Case &c : cases) {
        CZentor z("id");
        z.Restart(3, 2);
        float r = 0;
        z.Calc(0, 0, 1, &r);
        EXPECT_EQ(r, 1);
        z.Calc(c.fUp, c.fDown, 1, &r);
        EXPECT_FLOAT_EQ(r, c.fExpected) << c.fUp << " / " << c.fDown;
    }
}

TEST(ZentorCalc, EachStyleFeedsItsAverages) {
    struct Case {
        int iStyle;
        unsigned nPos, nNeg, nAvg;  // values held after the bars
        float fPos, fNeg;           // their running results
    };
    // Bars: +1 (up only), -1 (down only), +1, with VolLen 1 (ratio 1), AvgLen 3.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {5, 0, 0, 0, 0, 0},
        {1, 2, 1, 3, 1, 1},          // only the side the value falls on, exponential
        {2, 3, 3, 3, 0.75f, 0.25f},  // both sides every bar: pos 1, 0, 1; neg 0, 1, 0
        {3, 2, 1, 3, 1, 1},          // moving
        {4, 3, 3, 3, 2.0f / 3, 1.0f / 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.iStyle);
        CZentor z("id");
        z.Restart(3, 1);
        float r = 0;
        for (const float up : {1.0f, 0.0f, 1.0f}) z.Calc(up, 1 - up, c.iStyle, &r);
        EXPECT_EQ(r, 1);
        EXPECT_EQ(z.stackVol.nCount, 1u);
        EXPECT_EQ(z.stackPos.nCount, c.nPos);
        EXPECT_EQ(z.stackNeg.nCount, c.nNeg);
        EXPECT_EQ(z.stackAvg.nCount, c.nAvg);
        EXPECT_FLOAT_EQ(z.stackPos.fValue, c.fPos);
        EXPECT_FLOAT_EQ(z.stackNeg.fValue, c.fNeg);
        if (c.nAvg > 0) {
            EXPECT_FLOAT_EQ(z.stackAvg.fValue, 0.5f);  // 1, then 0, then 0.5
        }
    }
}

TEST(ZentorCalc, RestartKeepsTheLastResults) {
    CZentor z("id");
    z.Restart(3, 2);
    float r = 0;
    z.Calc(300, 100, 2, &r);
    const float avg = z.stackAvg.fValue;
    z.Restart(0, 0);  // lengths of 0: the stacks have no slots and keep their results
    EXPECT_EQ(z.stackVol.IsEmpty(), 1);
    EXPECT_EQ(z.stackAvg.fValue, avg);
    EXPECT_EQ(z.stackVol.fValue, 400);
    z.Calc(300, 100, 2, &r);  // no average: ratio against the kept 400
    EXPECT_FLOAT_EQ(r, 1 - 100.0f / 300);
}

}  // namespace
