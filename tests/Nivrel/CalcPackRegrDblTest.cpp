// The double-precision regression of the adaptive average: its default order, the
// fits, too few points, a kept coefficient at a zero pivot, and x far from 0.
#include "Nivrel/CalcPackRegrDbl.h"

#include <gtest/gtest.h>

namespace {

TEST(CalcPackRegrDbl, FitsAndRefusals) {
    CalcPackRegrDbl r;
    EXPECT_EQ(r.GetMaxOrder(), 1);
    double y = -1;
    EXPECT_EQ(r.Recalc(), -1);
    EXPECT_EQ(r.CalcPoint(1, &y), 0);
    for (double x : {0.0, 1.0, 2.0}) r.AddXY(x, 2 * x + 1);
    EXPECT_EQ(r.CalcPoint(3, &y), 0);  // not solved
    ASSERT_EQ(r.Recalc(), 0);
    ASSERT_EQ(r.CalcPoint(3, &y), 1);
    EXPECT_DOUBLE_EQ(y, 7);

    CalcPackRegrDbl q;
    q.SetMaxOrder(2);
    q.SetMaxOrder(11);
    EXPECT_EQ(q.GetMaxOrder(), 2);
    q.AddXY(5, 3);
    ASSERT_EQ(q.Recalc(), 0);
    y = -1;
    EXPECT_EQ(q.CalcPoint(5, &y), 0);  // fewer points than the order
    EXPECT_EQ(y, -1);
    q.AddXY(7, 7);
    ASSERT_EQ(q.Recalc(), 0);
    ASSERT_EQ(q.CalcPoint(8, &y), 1);  // two points under order 2: their line
    EXPECT_DOUBLE_EQ(y, 9);

    // One x twice: the slope's pivot is 0 and the slope stays 0.
    CalcPackRegrDbl z;
    z.AddXY(4, 1);
    z.AddXY(4, 3);
    ASSERT_EQ(z.Recalc(), 0);
    ASSERT_EQ(z.CalcPoint(100, &y), 1);
    EXPECT_DOUBLE_EQ(y, 2);

    // Far from 0 the parabola is as exact as near it.
    CalcPackRegrDbl far;
    far.SetMaxOrder(2);
    for (int i = 0; i < 40; ++i) {
        const double x = 1e6 + i;
        far.AddXY(x, 0.5 * i * i - 3 * i + 100);
    }
    ASSERT_EQ(far.Recalc(), 0);
    ASSERT_EQ(far.CalcPoint(1e6 + 40, &y), 1);
    EXPECT_NEAR(y, 0.5 * 1600 - 120 + 100, 1e-9);
}

}  // namespace
