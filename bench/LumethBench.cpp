// Speed of the moving-window regression (ns per value, with its largest error
// against the reference fit in float ulps) and of the Lumeth average through the
// loaded library beside its engine called straight (ns per bar, log off).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Core/Indicators/CalcPackRegr.h"
#include "Nivrel/Lumeth.h"
#include "tests/Nivrel/BarSeries.h"
#include "tests/Support/RegrReference.h"

#ifdef KVT_NIVREL_LIBRARY
#include "bench/NivrelBenchHost.h"
#include "tests/Nivrel/NivrelHost.h"
#endif

namespace {

using kvt_nivrel_test::SBar;

const std::vector<SBar> &Bars() {
    static const std::vector<SBar> s_bars = kvt_nivrel_test::MakeBarSeries(25);
    return s_bars;
}

float Close(size_t i) {
    return float(Bars()[i].iClose) / kvt_nivrel_test::kPriceDivisor;
}

void BM_AddXYStack(benchmark::State &state) {
    const int window = static_cast<int>(state.range(0));
    const int order = static_cast<int>(state.range(1));
    CalcPackRegr regr;
    regr.SetMaxOrder(order);
    regr.SetScope(window);
    const size_t n = Bars().size();
    std::vector<float> outs(n);
    size_t i = 0;
    for (auto _ : state) {
        regr.AddXYStack(float(i), Close(i), &outs[i], 0);
        if (++i == n) {
            i = 0;
            regr.SetScope(window);
        }
    }
    state.SetItemsProcessed(state.iterations());
    // The largest error of the values of the first pass against the reference, on
    // a sample of them (x is the bar index, up to 10^5).
    int worst = 0;
    const size_t done = std::min<size_t>(n, static_cast<size_t>(state.iterations()));
    for (size_t k = size_t(window) - 1; k < done; k += 97) {
        std::vector<float> xs, ys;
        for (size_t j = k + 1 - size_t(window); j <= k; ++j) {
            xs.push_back(float(j));
            ys.push_back(Close(j));
        }
        worst = std::max(worst, kvt_test::UlpDistance(outs[k],
                                                      kvt_test::RegrReferenceAtLast(xs, ys, order)));
    }
    state.counters["max_ulp"] = worst;
}
BENCHMARK(BM_AddXYStack)->ArgNames({"window", "order"})->ArgsProduct({{10, 50, 200}, {1, 2, 3}});

void BM_LumethStraight(benchmark::State &state) {
    const int scope = static_cast<int>(state.range(0));
    const int wgt = scope > 12 ? scope / 3 : scope / 2;
    CLumeth lumeth("ES", scope, wgt, 80, 2, 1);
    const std::vector<SBar> &bars = Bars();
    size_t i = 0;
    float out = 0;
    for (auto _ : state) {
        lumeth.AddRecord(bars[i].iDate, bars[i].iTime, Close(i));
        benchmark::DoNotOptimize(lumeth.Compute(scope, wgt, 80, &out));
        if (++i == bars.size()) {
            i = 0;
            lumeth.Reset();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LumethStraight)->ArgName("scope")->Arg(10)->Arg(40);

#ifdef KVT_NIVREL_LIBRARY

kvt_bench::SNivrelBenchHost &Host() {
    return kvt_bench::NivrelBenchHost();
}

void BM_LumethThroughLibrary(benchmark::State &state) {
    kvt_nivrel_test::CNivrel &lib = Host().lib;
    if (!lib.IsLoaded()) {
        state.SkipWithError(lib.Error().c_str());
        return;
    }
    const int scope = static_cast<int>(state.range(0));
    const std::vector<SBar> &bars = Bars();
    static int s_nRun = 0;
    const std::string symbol = "ES" + std::to_string(s_nRun++);
    size_t i = 0;
    int bar = 1;
    for (auto _ : state) {
        // A second pass starts from an earlier date: the instance starts again.
        benchmark::DoNotOptimize(lib.KVT_Lumeth(symbol.c_str(), scope, 0, Close(i), bars[i].iDate,
                                                bars[i].iTime, 80, 0, 2, 1, bar++));
        if (++i == bars.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LumethThroughLibrary)->ArgName("scope")->Arg(10)->Arg(40);

#endif

}  // namespace
