// Speed of line operations (ns per value over 10^6 values of a noisy sine, log off):
// Pivot(5,5), Pivot(20,20) with a minimum swing of 1, accumulation, zero cross and
// Regression(2,20); and the triangle search over the sine at three lengths, with the
// number of envelope points it leaves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Core/Indicators/CalcPackLineOp.h"
#include "Core/Text/Txt.h"

namespace {

// The fixed seed gives the same series on every call, so runs can be compared. The noise lies
// between -0.5 and 0.499, which keeps the values within about 89.5 to 110.5.
std::vector<float> NoisySine(int n) {
    std::vector<float> v(n);
    unsigned seed = 12345;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        const float noise = static_cast<float>((seed >> 16) % 1000) / 1000.0f - 0.5f;
        v[i] = 100.0f + 10.0f * std::sin(i * 0.02f) + noise;
    }
    return v;
}

void Run(benchmark::State &state, const char *options, std::vector<float> par, float level = 0) {
    const std::vector<float> values = NoisySine(1000000);
    // InitLineOp gets a bare pointer without a length, so short lists are filled up with zeros:
    // {5, 5} becomes {5, 5, 0, 0, 0}.
    par.resize(5, 0.0f);
    for (auto _ : state) {
        // A new object for each pass, so no state carries over; its set-up is timed too, but is
        // spread over a million values.
        CalcPackLineOp op;
        CTxt err;
        op.InitLineOp(options, par.data(), "Bench", 60, 0, nullptr, err);
        float out = 0;
        int results = 0;
        for (float v : values) results += op.AddEnvVal(v - level, &out);
        benchmark::DoNotOptimize(results);
    }
    // The inverted rate is time per value: 5 passes in 0.1 s are 5 000 000 values, hence 20 ns.
    state.counters["per_value"] = benchmark::Counter(static_cast<double>(state.iterations()) * values.size(),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Pivot5(benchmark::State &state) { Run(state, "Pivot", {5, 5}); }
void BM_Pivot20Swing1(benchmark::State &state) { Run(state, "Pivot", {20, 20, 1}); }
void BM_Accu(benchmark::State &state) { Run(state, "Accu", {100, 0.5f}); }
// Subtracting 100, the middle of the sine, makes the series swing around zero.
void BM_ZeroCross(benchmark::State &state) { Run(state, "ZeroCross", {}, 100); }
void BM_Regression2x20(benchmark::State &state) { Run(state, "Regression", {2, 20}); }

void BM_FindTriangles(benchmark::State &state) {
    const std::vector<float> values = NoisySine(static_cast<int>(state.range(0)));
    int points = 0;
    for (auto _ : state) {
        // Filling the envelope is part of the timed pass, not only the search.
        CalcPackLineOp op;
        op.dwFlags = CalcPackLineOp::kMin;
        op.SetEnvThreshold(1);
        float out = 0;
        for (float v : values) op.AddEnvVal(v, &out);
        benchmark::DoNotOptimize(op.FindTriangles(0, static_cast<int>(values.size()) - 1));
        points = op.GetNumEnvPt();
    }
    state.counters["points"] = points;
}

BENCHMARK(BM_Pivot5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pivot20Swing1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Accu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZeroCross)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Regression2x20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindTriangles)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
