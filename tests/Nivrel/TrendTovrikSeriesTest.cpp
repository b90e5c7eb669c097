// The trend reversal score and the Tovrik store played over the shared bar series
// as a strategy calls them (per bar one score, one add and one calculation), with a
// recalculation from the start midway, against references worked out from the
// series itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/Nivrel/BarSeries.h"
#include "tests/Nivrel/NivrelHost.h"
#include "tests/Support/TempDrive.h"

namespace {

using kvt_nivrel_test::CHostTest;
using kvt_nivrel_test::CNivrel;
using kvt_nivrel_test::SBar;

constexpr int kBars = 8000;
constexpr int kRestartAt = 4000;
constexpr int kMode = 1030;  // basis points, the day stop, Scope 30
constexpr int kScope = 30;

float Price(int v) {
    return static_cast<float>(v) / static_cast<float>(kvt_nivrel_test::kPriceDivisor);
}

// The score of the default ladder (lengths 10, 20, ..., 120) at bar i of a study
// that started at the first bar: the averages of the last (up to) n closes.
struct SScore {
    int iResult;
    float fScore;
    float fSpread;
};

SScore ReferenceScore(const std::vector<long double> &prefix, const std::vector<SBar> &bars,
                      int i) {
    std::vector<float> averages;
    for (int n = 10; n <= 120; n += 10) {
        const int count = std::min(n, i + 1);
        const long double sum = prefix[size_t(i) + 1] - prefix[size_t(i + 1 - count)];
        averages.push_back(static_cast<float>(sum / count));
    }
    const float lo = *std::min_element(averages.begin(), averages.end());
    const float hi = *std::max_element(averages.begin(), averages.end());
    const float price = Price(bars[size_t(i)].iClose);
    const float w = hi - lo;
    if (w <= 0) return {0, 0, 0};
    const float spread = w * 10000.0f / lo;
    if (price < lo) return {1, -100, spread};
    if (price > hi) return {2, 100, spread};
    const long double part =
        ((long double)price - lo) * 200 / (long double)w * (long double)0.04f;
    return {0, float(int(part) * 25 - 100), spread};
}

// The excursions of bar i (in basis points, stopping at the day's end).
void ReferenceExcursions(const std::vector<SBar> &bars, int i, float out[4]) {
    const SBar &start = bars[size_t(i - kScope)];
    const float l0 = Price(start.iLow), h0 = Price(start.iHigh);
    std::fill(out, out + 4, 0.0f);
    for (int j = i - kScope + 1; j <= i; ++j) {
        const SBar &b = bars[size_t(j)];
        if (b.iDate != start.iDate) break;
        const float l = Price(b.iLow), h = Price(b.iHigh);
        out[0] = std::max(out[0], (l0 - l) * 10000.0f / l0);
        out[1] = std::max(out[1], (h - l0) * 10000.0f / l0);
        out[2] = std::max(out[2], (h - h0) * 10000.0f / h0);
        out[3] = std::max(out[3], (h0 - l) * 10000.0f / h0);
    }
}

class NivrelTrendTovrikSeries : public CHostTest {};

TEST_F(NivrelTrendTovrikSeries, PlayedBarByBarWithARecalculation) {
    if (!InHost()) {
        ASSERT_TRUE(kvt_test::WriteFileBytes(Path("Platform/Host.ini"),
                                             "[RELEASE]\r\nWriteLog=NO\r\n"));
        ASSERT_EQ(RunHost("Platform/Host"), 0);
        return;
    }
    const std::vector<SBar> bars = kvt_nivrel_test::MakeBarSeries(27, kBars);
    std::vector<long double> prefix(1, 0);
    for (const SBar &b : bars) prefix.push_back(prefix.back() + Price(b.iClose));
    CNivrel lib;
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();

    // The bar indexes in the order the platform sends them: up to the restart, then
    // again from the first bar to the end. The second pass gets the scores of the
    // first only from a new instance, and adds no points until it passes the
    // restart.
    std::vector<int> order;
    for (int i = 0; i < kRestartAt; ++i) order.push_back(i);
    for (int i = 0; i < kBars; ++i) order.push_back(i);

    int mismatches = 0, inside = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        SBar b = bars[size_t(i)];
        SScore got{0, 7, 7};
        got.iResult = lib.KVT_TrendReversal(0, "ES", b.iDate, b.iTime, 1, 0, Price(b.iClose), 1,
                                            10, 120, &got.fScore, &got.fSpread);
        const SScore want = ReferenceScore(prefix, bars, i);
        if (got.iResult != want.iResult || got.fScore != want.fScore ||
            got.fSpread != want.fSpread) {
            if (++mismatches <= 5)
                ADD_FAILURE() << "bar " << i << " pass " << (k < size_t(kRestartAt) ? 1 : 2)
                              << ": " << got.iResult << " " << got.fScore << " " << got.fSpread
                              << " want " << want.iResult << " " << want.fScore << " "
                              << want.fSpread;
        }
        if (got.iResult == 0 && got.fScore > -100) ++inside;

        const int count = lib.KVT_TovrikAdd(0, "ES", b.iDate, b.iTime, kvt_nivrel_test::kPriceDivisor,
                                            &b.iOpen, &b.iHigh, &b.iLow, &b.iClose, &b.iVolume, kMode);
        EXPECT_EQ(count, k < size_t(kRestartAt) ? i + 1 : std::max(i + 1, kRestartAt)) << i;
        float out[4] = {7, 7, 7, 7};
        const int ret = lib.KVT_TovrikCalc(0, 1, b.iDate, b.iTime, 0, &out[0], &out[1], &out[2],
                                           &out[3]);
        if (i < kScope) {
            EXPECT_EQ(ret, -1) << i;
            continue;
        }
        ASSERT_EQ(ret, kScope) << i;
        float want4[4];
        ReferenceExcursions(bars, i, want4);
        for (int q = 0; q < 4; ++q) {
            if (out[q] != want4[q] && ++mismatches <= 5)
                ADD_FAILURE() << "bar " << i << " out" << q + 1 << " " << out[q] << " want "
                              << want4[q];
        }
    }
    EXPECT_EQ(mismatches, 0);
    // The series puts prices inside the band often enough to test the parts.
    EXPECT_GT(inside, kBars / 4);
}

}  // namespace
