// The polynomial regression: the fits and codes, singular systems, the moving
// window, the range channel, copies, and its accuracy against a reference fit
// over bar-indexed series far from x = 0.
#include "Core/Indicators/CalcPackRegr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "tests/Support/RegrReference.h"

namespace {

using kvt_test::UlpDistance;

// EXPECT_EQ records a refusal without stopping, so a caller then goes on with whatever CalcPoint
// wrote to out; the -1 comes back only if it wrote nothing.
float Point(const CalcPackRegr &r, float x) {
    float out = -1;
    EXPECT_EQ(r.CalcPoint(x, &out), 1);
    return out;
}

TEST(CalcPackRegr, FitsAndCodes) {
    CalcPackRegr r;
    EXPECT_EQ(r.GetMaxOrder(), 2);
    r.SetMaxOrder(1);
    float out = 5;
    EXPECT_EQ(r.Recalc(), -1);  // no points
    r.SetOffset(0.5f);
    // An unsolved fit answers 0 yet still overwrites out with the offset, here 5 becomes 0.5.
    EXPECT_EQ(r.CalcPoint(3, &out), 0);
    EXPECT_EQ(out, 0.5f);
    for (float x : {0, 1, 2}) r.AddXY(x, 2 * x + 1);
    EXPECT_EQ(r.GetNumVal(), 3);
    EXPECT_EQ(r.CalcPoint(3, &out), 0);  // not solved yet
    ASSERT_EQ(r.Recalc(), 0);
    // The offset is added to the fitted value: 2 * 3 + 1 = 7, plus 0.5.
    EXPECT_EQ(Point(r, 3), 7.5f);
    r.AddXY(3, 7);  // a new point unsolves
    EXPECT_EQ(r.CalcPoint(3, &out), 0);
    EXPECT_EQ(out, 0.5f);

    CalcPackRegr q;
    // Four points of x * x under the default order 2 must give the parabola back exactly, also
    // outside the fitted range: 9 at 3 and 4 at -2.
    for (float x : {-1, 0, 1, 2}) q.AddXY(x, x * x);
    ASSERT_EQ(q.Recalc(), 0);
    EXPECT_EQ(Point(q, 3), 9);
    EXPECT_EQ(Point(q, -2), 4);
    // Orders 0 and 11 are ignored rather than clamped, so the order stays 2; the fit below uses
    // 10.
    q.SetMaxOrder(0);
    q.SetMaxOrder(11);
    EXPECT_EQ(q.GetMaxOrder(), 2);

    // A degree-10 fit through 11 points gives them back, near 0 and far from it.
    const float ys[11] = {100.25f, 100.37f, 100.2f,  100.31f, 100.45f, 100.4f,
                          100.52f, 100.38f, 100.29f, 100.41f, 100.5f};
    // Floats hold whole numbers exactly up to 2^24, so the eleven x values stay distinct at 1e6
    // too.
    for (float origin : {0.0f, 1e6f}) {
        CalcPackRegr t;
        t.SetMaxOrder(10);
        for (int x = 0; x <= 10; ++x) t.AddXY(origin + float(x), ys[x]);
        ASSERT_EQ(t.Recalc(), 0);
        for (int x = 0; x <= 10; ++x) {
            EXPECT_LE(UlpDistance(Point(t, origin + float(x)), ys[x]), 1) << origin + float(x);
        }
    }
}

TEST(CalcPackRegr, SingularSystemsFitWhatThePointsAllow) {
    struct Case {
        const char *sName;
        int iOrder;
        std::vector<std::pair<float, float>> points;
        float fAt, fExpected;
    };
    // Expected values by hand: (1,1) and (3,5) lie on 2x - 1, which is 7 at 4. Two points at the
    // same x leave only their mean, (2 + 4) / 2 = 3, whatever x is asked. Two distinct x values,
    // each doubled, still give just a line, 2x + 1, which is 3 at 1.
    const Case cases[] = {
        {"OnePointIsAConstant", 3, {{5, 2}}, 9, 2},
        {"TwoPointsUnderOrderTwoGiveTheirLine", 2, {{1, 1}, {3, 5}}, 4, 7},
        {"OneXTwiceIsTheirMean", 1, {{1, 2}, {1, 4}}, 8, 3},
        {"TwoXsUnderOrderThree", 3, {{0, 1}, {0, 1}, {2, 5}, {2, 5}}, 1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sName);
        CalcPackRegr r;
        r.SetMaxOrder(c.iOrder);
        for (const auto &p : c.points) r.AddXY(p.first, p.second);
        ASSERT_EQ(r.Recalc(), 0);
        EXPECT_FLOAT_EQ(Point(r, c.fAt), c.fExpected);
    }
    // A non-finite coefficient gives the offset and 0, never NaN.
    CalcPackRegr n;
    n.SetOffset(2);
    n.AddXY(0, INFINITY);
    n.AddXY(1, 1);
    // Recalc reports 0 even with an infinite y among the points, so its result alone does not
    // promise that CalcPoint will answer 1.
    ASSERT_EQ(n.Recalc(), 0);
    float out = 0;
    EXPECT_EQ(n.CalcPoint(1, &out), 0);
    EXPECT_EQ(out, 2);
}

TEST(CalcPackRegr, MovingWindow) {
    struct Case {
        int iSkip;
        std::vector<std::pair<int, float>> results;  // per pair (0,1), (1,3), (2,5), (3,7)
    };
    // The points lie on 2x + 1, so each fitted result is the pushed y itself. A result appears
    // once the window holds more than iSkip points, and 1e9 stands for none. With scope 3 the
    // count stops at 3, so a skip of 3 yields nothing even on the fourth push; a negative skip
    // acts like 0.
    const Case cases[] = {
        {0, {{1, 1}, {1, 3}, {1, 5}, {1, 7}}},
        {-4, {{1, 1}, {1, 3}, {1, 5}, {1, 7}}},
        {1, {{1, 1e9f}, {1, 3}, {1, 5}, {1, 7}}},
        {3, {{1, 1e9f}, {1, 1e9f}, {1, 1e9f}, {1, 1e9f}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.iSkip);
        CalcPackRegr r;
        r.SetMaxOrder(1);
        r.SetScope(3);
        ASSERT_EQ(r.HasStacks(), 1);
        for (int x = 0; x < 4; ++x) {
            float out = 0;
            EXPECT_EQ(r.AddXYStack(float(x), float(2 * x + 1), &out, c.iSkip),
                      c.results[size_t(x)].first);
            EXPECT_FLOAT_EQ(out, c.results[size_t(x)].second) << x;
        }
    }
    CalcPackRegr none;
    float out = 0;
    // Without a scope there is no window to push into: the call answers 0 and still sets out to
    // 1e9.
    EXPECT_EQ(none.AddXYStack(1, 1, &out, 0), 0);
    EXPECT_EQ(out, 1e9f);
    none.SetScope(3);
    none.SetScope(0);
    EXPECT_EQ(none.HasStacks(), 0);
    none.SetScope(2000000);  // refused by the window: none is kept
    EXPECT_EQ(none.HasStacks(), 0);
    EXPECT_EQ(none.pStackX, nullptr);
}

TEST(CalcPackRegr, RangeChannelAroundTheLine) {
    CalcPackRegr r;
    r.SetMaxOrder(1);
    EXPECT_EQ(r.CalcRange(nullptr), 0);
    for (float x : {0, 10}) r.AddXY(x, x);
    ASSERT_EQ(r.Recalc(), 0);
    // The line is y = x. Point 2 lies from 1 below it to 1.5 above, point 5 reaches 1 above, and
    // point 7 reaches 3 below. A bound of 1e9 is left out, so the channel is -3 to 1.5.
    r.AddRangePt(2, 1, 3.5f);
    r.AddRangePt(5, 1e9f, 6);
    r.AddRangePt(7, 4, 1e9f);
    EXPECT_EQ(r.CalcRange("ignored"), 3);
    EXPECT_FLOAT_EQ(r.fRangeMax, 1.5f);
    EXPECT_FLOAT_EQ(r.fRangeMin, -3);
    r.SetMaxOrder(2);
    // The channel is refused with -1 at order 2, unlike the 0 for a first-order line that is not
    // solved.
    EXPECT_EQ(r.CalcRange(nullptr), -1);
    // Points inside the line leave 0; an unsolved line evaluates no point.
    CalcPackRegr s;
    s.SetMaxOrder(1);
    s.AddRangePt(1, 5, 0);
    EXPECT_EQ(s.CalcRange(nullptr), 0);
    EXPECT_EQ(s.fRangeMin + s.fRangeMax, 0);
    // Reset deletes the range points.
    r.SetMaxOrder(1);
    r.Reset();
    EXPECT_EQ(r.arrRange.GetSize(), 0);
}

TEST(CalcPackRegr, CopyEvaluatesTheSameWithoutWindows) {
    CalcPackRegr src;
    src.SetScope(5);
    src.SetOffset(1);
    float out = 0;
    // Six pushes into a window of 5 drop x = 100, so the copied fit comes from a window that has
    // already moved.
    for (int x = 100; x < 106; ++x) src.AddXYStack(float(x), float(x * x % 7), &out, 0);
    src.AddRangePt(101, 0, 9);
    CalcPackRegr dst;
    // The target gets its own window and range point first, to show that Copy discards them
    // instead of leaving them beside the new fit.
    dst.SetScope(4);
    dst.AddRangePt(1, 1, 1);
    dst.Copy(&src);
    EXPECT_EQ(dst.HasStacks(), 0);
    EXPECT_EQ(dst.arrRange.GetSize(), 0);
    EXPECT_EQ(src.arrRange.GetSize(), 1);
    for (float x : {100.0f, 103.5f, 110.0f}) EXPECT_EQ(Point(dst, x), Point(src, x)) << x;
    // The last push evaluated x = 105 with the offset included, so the copy must carry both the
    // coefficients and the offset.
    EXPECT_EQ(Point(dst, 105), out);
}

TEST(CalcPackRegr, WithinOneUlpOfTheReferenceFarFromZero) {
    // The fixed seed repeats the same walk on every run, so a failing combination can be
    // reproduced.
    std::mt19937 gen(11);
    // The longest run reads 200 + 20 = 220 values, which must stay within this size.
    std::vector<float> walk(400);
    float p = 100;
    for (float &v : walk) {
        // Each step is between -0.20 and 0.20; the cast to int comes before the subtraction, which
        // would wrap around in unsigned arithmetic.
        p += float(int(gen() % 41) - 20) / 100;
        v = std::round(p * 100) / 100;
    }
    int worst = 0;
    // 11 points are the fewest that determine the 11 coefficients of order 10.
    for (int window : {11, 50, 200}) {
        for (int order = 1; order <= 10; ++order) {
            for (float origin : {0.0f, 1000.0f, 10000.0f, 123456.0f, 999000.0f}) {
                SCOPED_TRACE(::testing::Message() << "window " << window << ", order " << order
                                                  << ", x from " << origin);
                CalcPackRegr stack;
                stack.SetMaxOrder(order);
                stack.SetScope(window);
                // The 20 pushes beyond the window make it slide, giving 21 comparisons per
                // combination, the first on the window as it fills.
                for (int i = 0; i < window + 20; ++i) {
                    const float x = origin + float(i);
                    float out = 0;
                    // The push must answer 1 from the first point on, even while there are fewer
                    // points than the order needs.
                    ASSERT_EQ(stack.AddXYStack(x, walk[size_t(i)], &out, 0), 1);
                    if (i + 1 < window) continue;
                    std::vector<float> xs, ys;
                    // Rebuilds the window's contents oldest first, so that the last x is the one
                    // just pushed, where the reference is evaluated.
                    for (int j = i + 1 - window; j <= i; ++j) {
                        xs.push_back(origin + float(j));
                        ys.push_back(walk[size_t(j)]);
                    }
                    const float expected = kvt_test::RegrReferenceAtLast(xs, ys, order);
                    const int d = UlpDistance(out, expected);
                    worst = std::max(worst, d);
                    ASSERT_LE(d, 1) << out << " against " << expected << " at " << i;
                    if (i + 1 == window) {  // the plain fit over the same points
                        CalcPackRegr plain;
                        plain.SetMaxOrder(order);
                        for (size_t j = 0; j < xs.size(); ++j) plain.AddXY(xs[j], ys[j]);
                        ASSERT_EQ(plain.Recalc(), 0);
                        EXPECT_LE(UlpDistance(Point(plain, x), expected), 1);
                    }
                }
            }
        }
    }
    // A failed ASSERT leaves the test before this line, so a recorded value is 0 or 1.
    RecordProperty("worst_ulp", worst);
}

}  // namespace
