// Speed of pattern scripts over a noisy series of n bars a minute apart (µs per bar,
// log off): a script whose Scan passes at the newest bar, and one whose first Scan
// finds no bar and so walks back over every recorded bar on each call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Core/Indicators/PatRec.h"
#include "Core/Text/Txt.h"

namespace {

const char *const kPassEarly[] = {"$Up Scan Value > 0", "Check Value < 1000", "SetOutput 1"};
const char *const kScanFails[] = {"$Up Scan Value > 1000000", "SetOutput 1"};

template <size_t N>
void RunScript(benchmark::State &state, const char *const (&lines)[N]) {
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(n);
    for (int i = 0; i < n; ++i) values[i] = 100.0f + 10.0f * std::sin(i * 0.05f) + (i * 7919 % 13) * 0.1f;
    for (auto _ : state) {
        CPatRec pat;
        CTxt err;
        for (size_t i = 0; i < N; ++i) pat.AddStep(lines[i], static_cast<int>(i + 1), err);
        CKVTDateTime dt;
        dt.SetDT(20070305, 93000);
        float out = 0;
        for (float v : values) {
            pat.CalcPat(0, v, 0, &dt, &out);
            dt.ShiftTime(60);
        }
        benchmark::DoNotOptimize(out);
    }
    // Time per bar (seconds, shown with an SI prefix: "u" is µs).
    state.counters["per_bar"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PatRecPassEarly(benchmark::State &state) {
    RunScript(state, kPassEarly);
}
void BM_PatRecScanFails(benchmark::State &state) {
    RunScript(state, kScanFails);
}

BENCHMARK(BM_PatRecPassEarly)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatRecScanFails)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
