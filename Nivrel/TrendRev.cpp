/*
 * Scores a price by its place in the band between the lowest and highest of a ladder of moving
 * averages. BuildLadder comes first and runs once, since a second run would append more stacks.
 * Each Compute call then pushes the price into the stacks, which keep their state between calls,
 * and hands the band's edges to Score.
 */
#include "Nivrel/TrendRev.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "Core/Indicators/CalcPack.h"

namespace {

constexpr float kNoValue = 1e9f;
// Averages a ladder can have: with a step of at least 1 and Steps 11 at most 22
// lengths fit, so this is never reached.
constexpr int kMaxAverages = 64;

}  // namespace

CTrendRev::CTrendRev(const char *symbol, int bar, int key, int fast, int slow)
    : sSymbol(symbol), iBar(bar), iKey(key), nFast(fast), nSlow(slow) {}

CTrendRev::~CTrendRev() {
    for (int i = 0; i < ladder.GetSize(); ++i) delete static_cast<CalcPack *>(ladder.GetAt(i));
    ladder.RemoveAll();
}

int CTrendRev::BuildLadder() {
    if (nSteps <= 0) nSteps = 10;
    if (nSlow < nFast) return 0;
    // 64 bits: Slow - Fast and the last length step may pass the int range.
    const std::int64_t span = static_cast<std::int64_t>(nSlow) - nFast;
    // Fast 10 and Slow 120 with 11 steps give step 10 and lengths 10 to 120. Slow is missed when
    // the step does not divide the span: Slow 45 gives 35 / 11 = 3 and a last length of 43.
    const std::int64_t step = std::max<std::int64_t>(1, span / nSteps);
    for (std::int64_t length = nFast; length <= nSlow; length += step) {
        CalcPack *p = new (std::nothrow) CalcPack;
        if (p == nullptr) continue;
        p->Init(static_cast<int>(length));
        if (ladder.Add(p) < 0) delete p;
    }
    return 0;
}

int CTrendRev::Compute(float price, float factor, float *score, float *spread) {
    float averages[kMaxAverages];
    int n = 0;
    for (int i = 0; i < ladder.GetSize(); ++i) {
        CalcPack *p = static_cast<CalcPack *>(ladder.GetAt(i));
        const int ok = iEma == 1 ? p->AddEma(price) : p->AddMa(price);
        if (ok != 0 && n < kMaxAverages) averages[n++] = p->fValue;
    }
    if (n == 0) return -1;
    std::sort(averages, averages + n);
    return Score(averages[0], averages[n - 1], price, factor, score, spread);
}

int CTrendRev::Score(float lo, float hi, float price, float factor, float *score, float *spread) {
    const float w = hi - lo;
    // Written as a negation so that a NaN width also returns before the divisions.
    if (!(w > 0)) return 0;
    *spread = lo == 0 ? kNoValue : w * factor * 10000.0f / lo;
    if (price < lo) {
        *score = -100;
        return 1;
    }
    if (price > hi) {
        *score = 100;
        return 2;
    }
    // In the band 100 to 110, price 106 gives 6 * 200 / 10 * 0.04 = 4.8, cut to 4, and 4 * 25 -
    // 100 = 0.
    const long double part = (static_cast<long double>(price) - static_cast<long double>(lo)) *
                             200.0L / static_cast<long double>(w) *
                             static_cast<long double>(0.04f);
    *score = static_cast<float>(static_cast<int>(std::trunc(part)) * 25 - 100);
    return 0;
}
