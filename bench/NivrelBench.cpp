// Speed of the quote hand-off as a trading platform meets it: KVT_QUMA calls per
// second (wall clock: the calls wait for the file system) through the loaded
// library, for a quote file and for a multiplier.
#include <benchmark/benchmark.h>

#include "tests/Support/TempDrive.h"

#ifdef KVT_NIVREL_LIBRARY
#include "tests/Nivrel/NivrelHost.h"

namespace {

// The library, loaded once, writing under a temporary drive C:.
struct SBenchHost {
    kvt_test::TempDrive drive;
    kvt_nivrel_test::CNivrel lib;
};

SBenchHost &Host() {
    static SBenchHost s_host;
    return s_host;
}

void BM_QumaQuote(benchmark::State &state) {
    kvt_nivrel_test::CNivrel &lib = Host().lib;
    if (!lib.IsLoaded()) {
        state.SkipWithError(lib.Error().c_str());
        return;
    }
    float price = 4500.25f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lib.KVT_QUMA("ESZ5", price));
        price += 0.25f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QumaQuote)->UseRealTime();

void BM_QumaMultiplier(benchmark::State &state) {
    kvt_nivrel_test::CNivrel &lib = Host().lib;
    if (!lib.IsLoaded()) {
        state.SkipWithError(lib.Error().c_str());
        return;
    }
    float value = 50.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lib.KVT_QUMA("*ESZ5", value));
        value = value == 50.0f ? 20.0f : 50.0f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QumaMultiplier)->UseRealTime();

}  // namespace

#else

namespace {

void BM_QumaQuote(benchmark::State &state) {
    state.SkipWithError("built without the path of the Nivrel library");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_QumaQuote)->UseRealTime();

}  // namespace

#endif
