// Cost of the tick sound to the calling strategy: the blocking time of one
// KVT_TickSound through the loaded library (expected 5.0 to 5.5 ms, with its
// spread), and the cost of sending one message to the platform output alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Platform/RecordingMidiOutput.h"

#ifdef KVT_NIVREL_LIBRARY
#include "tests/Nivrel/NivrelHost.h"

namespace {

void BM_TickSoundBlocking(benchmark::State &state) {
    setenv("KVT_MIDI_OUT", "record:/dev/null", 1);
    kvt_nivrel_test::CNivrel lib;
    if (!lib.IsLoaded()) {
        state.SkipWithError(lib.Error().c_str());
        return;
    }
    lib.KVT_TickSound(0, 40, 100, 0);  // first use opens the port
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(lib.KVT_TickSound(0, 40, 100, 0));
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                         .count());
    }
    double sum = 0, sq = 0;
    for (double v : ms) sum += v;
    const double mean = sum / ms.size();
    for (double v : ms) sq += (v - mean) * (v - mean);
    state.counters["mean_ms"] = mean;
    state.counters["min_ms"] = *std::min_element(ms.begin(), ms.end());
    state.counters["max_ms"] = *std::max_element(ms.begin(), ms.end());
    state.counters["stddev_ms"] = std::sqrt(sq / ms.size());
    unsetenv("KVT_MIDI_OUT");
}
BENCHMARK(BM_TickSoundBlocking)->Iterations(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
#endif

namespace {

void BM_MidiSendRecorded(benchmark::State &state) {
    kvt::CRecordingMidiOutput out("/dev/null", 1);
    out.Open(0, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(out.Send(0x642890));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MidiSendRecorded);

}  // namespace
