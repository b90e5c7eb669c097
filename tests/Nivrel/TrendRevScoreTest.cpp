// The trend reversal score and the ladder of averages, built from the library's
// source: the eight parts of the band with their boundaries, the spread, and the
// ladder lengths.
#include <gtest/gtest.h>

#include <vector>

#include "Core/Indicators/CalcPack.h"
#include "Nivrel/TrendRev.h"

namespace {

TEST(TrendRevScore, PartsOfTheBandAndTheirBoundaries) {
    struct Case {
        float fPrice;
        float fScore;
        int iResult;
    };
    // Band 100..108: a part is 1 wide; 0.04 in single precision is a little below
    // 0.04, so a boundary counts to the part below it.
    const Case cases[] = {
        {100, -100, 0},    {99.99f, -100, 1}, {101, -100, 0}, {102, -75, 0},
        {104.5f, 0, 0},    {105, 0, 0},       {105.5f, 25, 0}, {108, 75, 0},
        {108.01f, 100, 2},
    };
    for (const Case &c : cases) {
        float score = 7, spread = 7;
        EXPECT_EQ(CTrendRev::Score(100, 108, c.fPrice, 1, &score, &spread), c.iResult) << c.fPrice;
        EXPECT_EQ(score, c.fScore) << c.fPrice;
        EXPECT_FLOAT_EQ(spread, 800) << c.fPrice;
    }
    // The factor scales the spread; a band without width scores nothing.
    float score = 7, spread = 7;
    EXPECT_EQ(CTrendRev::Score(100, 108, 104, 0.5f, &score, &spread), 0);
    EXPECT_FLOAT_EQ(spread, 400);
    score = spread = 7;
    EXPECT_EQ(CTrendRev::Score(100, 100, 104, 1, &score, &spread), 0);
    EXPECT_EQ(score, 7);
    EXPECT_EQ(spread, 7);
    // A lowest average of 0 gives the "no value" spread, a negative one the formula.
    EXPECT_EQ(CTrendRev::Score(0, 8, 3, 1, &score, &spread), 0);
    EXPECT_EQ(spread, 1e9f);
    EXPECT_EQ(score, -50);
    EXPECT_EQ(CTrendRev::Score(-8, 8, 0, 1, &score, &spread), 0);
    EXPECT_FLOAT_EQ(spread, -20000);
    EXPECT_EQ(score, -25);
}

std::vector<int> Lengths(int fast, int slow) {
    CTrendRev t("ES", 1, 0, fast, slow);
    EXPECT_EQ(t.BuildLadder(), 0);
    std::vector<int> out;
    for (int i = 0; i < t.GetLadderSize(); ++i)
        out.push_back(static_cast<CalcPack *>(t.ladder.GetAt(i))->nLength);
    return out;
}

TEST(TrendRevScore, LadderLengths) {
    EXPECT_EQ(Lengths(10, 120), (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}));
    // Slow - Fast below 11: a step of 1.
    EXPECT_EQ(Lengths(10, 15), (std::vector<int>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Lengths(5, 5), (std::vector<int>{5}));
    EXPECT_EQ(Lengths(1, 1000).size(), 12u);
    EXPECT_EQ(Lengths(1, 1000).back(), 991);
    EXPECT_TRUE(Lengths(120, 10).empty());
    // Lengths of 0 or less are stacks without slots; the ends of the int range end.
    EXPECT_EQ(Lengths(-2, 0), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Lengths(2147483646, 2147483647).size(), 2u);
}

}  // namespace
