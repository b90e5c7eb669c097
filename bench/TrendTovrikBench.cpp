// Speed of the trend reversal score (the default ladder, and Fast 1 with Slow 1000)
// and of a Tovrik add with its calculation (Scope 100) through the loaded library,
// beside the same engines called straight in a loop (ns per bar, log off).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Nivrel/PlatformDateTime.h"
#include "Nivrel/Tovrik.h"
#include "Nivrel/TrendRev.h"
#include "tests/Nivrel/BarSeries.h"

#ifdef KVT_NIVREL_LIBRARY
#include "bench/NivrelBenchHost.h"
#endif

namespace {

using kvt_nivrel_test::SBar;

constexpr int kTovrikMode = 100;  // Scope 100, the day stop, price units

// The series is built on the first call and then shared by reference, so each benchmark fetches it
// before its timed loop and the building isn't counted.
const std::vector<SBar> &Bars() {
    static const std::vector<SBar> s_bars = kvt_nivrel_test::MakeBarSeries(25);
    return s_bars;
}

// Both operands are cast before the division, since dividing the integers would drop the fraction
// of the price.
float Price(int v) {
    return static_cast<float>(v) / static_cast<float>(kvt_nivrel_test::kPriceDivisor);
}

// One iteration scores one bar. The object is replaced at the end of the series because the next
// bar has an earlier date than the last. That replacement runs inside the timed loop, so its cost
// is spread over the bars of a pass.
void BM_TrendRevStraight(benchmark::State &state) {
    const int fast = static_cast<int>(state.range(0));
    const int slow = static_cast<int>(state.range(1));
    const std::vector<SBar> &bars = Bars();
    CTrendRev *p = new CTrendRev("ES", 1, 0, fast, slow);
    p->BuildLadder();
    size_t i = 0;
    float score = 0, spread = 0;
    for (auto _ : state) {
        // The bar's time is set on the object before Compute, which is handed only the price and
        // not the time.
        p->dtLast = nivrel::PlatformDateTime(bars[i].iDate, bars[i].iTime);
        benchmark::DoNotOptimize(p->Compute(Price(bars[i].iClose), 1, &score, &spread));
        // The index is advanced before the test: with 3 bars it runs 0, 1, 2 and returns to 0
        // right after the third bar is scored.
        if (++i == bars.size()) {
            i = 0;
            delete p;
            p = new CTrendRev("ES", 1, 0, fast, slow);
            p->BuildLadder();
        }
    }
    delete p;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrendRevStraight)->ArgNames({"fast", "slow"})->Args({10, 120})->Args({1, 1000});

// The store's values of bar b, as the export makes them.
void Values(const SBar &b, float *v) {
    v[0] = Price(b.iOpen);
    v[1] = Price(b.iHigh);
    v[2] = Price(b.iLow);
    v[3] = Price(b.iClose);
    v[4] = static_cast<float>(b.iVolume);
}

// One iteration adds a bar to the store and calculates at that bar's own time, so the store grows
// through a pass and starts empty again at the wrap.
void BM_TovrikStraight(benchmark::State &state) {
    const std::vector<SBar> &bars = Bars();
    CTovrik *t = new CTovrik;
    size_t i = 0;
    float out[4];
    // Values writes indexes 0 to 4, so kValues must not be below 5.
    float v[CGemPoint::kValues];
    for (auto _ : state) {
        const SBar &b = bars[i];
        Values(b, v);
        const CKVTDateTime dt = nivrel::PlatformDateTime(b.iDate, b.iTime);
        t->Add("ES", nivrel::PlatformDateNumber(b.iDate), dt, v, kTovrikMode);
        // The results are cleared for each bar, so nothing from the bar before is left in them
        // when Calc runs.
        out[0] = out[1] = out[2] = out[3] = 0;
        benchmark::DoNotOptimize(t->Calc(dt, out));
        if (++i == bars.size()) {
            i = 0;
            delete t;
            t = new CTovrik;
        }
    }
    delete t;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TovrikStraight);

#ifdef KVT_NIVREL_LIBRARY

void BM_TrendRevThroughLibrary(benchmark::State &state) {
    kvt_nivrel_test::CNivrel &lib = kvt_bench::NivrelBenchHost().lib;
    if (!lib.IsLoaded()) {
        state.SkipWithError(lib.Error().c_str());
        return;
    }
    const int fast = static_cast<int>(state.range(0));
    const int slow = static_cast<int>(state.range(1));
    const std::vector<SBar> &bars = Bars();
    static int s_nRun = 0;
    // The benchmark library may call this function several times while it settles the iteration
    // count. The static counter gives each call its own symbol (ES0, ES1 and so on, across both
    // argument pairs), so no run continues the dates of an earlier one.
    const std::string symbol = "ES" + std::to_string(s_nRun++);
    size_t i = 0;
    float score = 0, spread = 0;
    for (auto _ : state) {
        // A second pass starts from an earlier date: a new instance.
        benchmark::DoNotOptimize(lib.KVT_TrendReversal(0, symbol.c_str(), bars[i].iDate,
                                                       bars[i].iTime, 1, 0, Price(bars[i].iClose),
                                                       1, fast, slow, &score, &spread));
        if (++i == bars.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrendRevThroughLibrary)->ArgNames({"fast", "slow"})->Args({10, 120})->Args({1, 1000});

void BM_TovrikThroughLibrary(benchmark::State &state) {
    kvt_nivrel_test::CNivrel &lib = kvt_bench::NivrelBenchHost().lib;
    if (!lib.IsLoaded()) {
        state.SkipWithError(lib.Error().c_str());
        return;
    }
    const std::vector<SBar> &bars = Bars();
    static int s_nRun = 0;
    const std::string symbol = "ES" + std::to_string(s_nRun++);
    size_t i = 0;
    float out[4];
    for (auto _ : state) {
        // The call below receives the addresses of the fields, so it gets a copy and the series
        // shared by the benchmarks can't be changed through them.
        SBar b = bars[i];
        // Prices go in as integers along with their divisor, whereas the straight loop scales them
        // itself in Values.
        lib.KVT_TovrikAdd(0, symbol.c_str(), b.iDate, b.iTime, kvt_nivrel_test::kPriceDivisor,
                          &b.iOpen, &b.iHigh, &b.iLow, &b.iClose, &b.iVolume, kTovrikMode);
        benchmark::DoNotOptimize(lib.KVT_TovrikCalc(0, 1, b.iDate, b.iTime, 0, &out[0], &out[1],
                                                    &out[2], &out[3]));
        if (++i == bars.size()) {
            i = 0;
            // Another symbol empties the store, as the straight loop starts a new one.
            lib.KVT_TovrikAdd(0, "X", b.iDate, b.iTime, 1, &b.iOpen, &b.iHigh, &b.iLow,
                              &b.iClose, &b.iVolume, kTovrikMode);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TovrikThroughLibrary);

#endif

}  // namespace
