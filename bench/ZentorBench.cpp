// Speed of the Zentor indicator through the loaded library over a 100 000-bar
// series, beside the same host reads and stack pushes written straight in a loop
// (ns per bar, log off), and of the value stack's pushes at lengths 10, 120, 1000.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Core/Indicators/CalcPack.h"
#include "Platform/ProgramPath.h"
#include "tests/Nivrel/BarSeries.h"
#include "tests/Nivrel/FakeStudy.h"
#include "tests/Support/TempDrive.h"

#ifdef KVT_NIVREL_LIBRARY
#include "tests/Nivrel/NivrelHost.h"
#endif

namespace {

using kvt_nivrel_test::CFakeStudy;
using kvt_nivrel_test::SBar;

const std::vector<SBar> &Bars() {
    static const std::vector<SBar> s_bars = kvt_nivrel_test::MakeBarSeries(25);
    return s_bars;
}

constexpr int kAvgLen = 14;
constexpr int kVolLen = 20;
constexpr int kStyle = 2;

// The Zentor step written straight: the same pushes and the same arithmetic.
struct SStraightZentor {
    CalcPack vol, avg, pos, neg;
    SStraightZentor() {
        vol.Init(kVolLen);
        avg.Init(kAvgLen);
        pos.Init(kAvgLen);
        neg.Init(kAvgLen);
    }
    float Calc(float up, float down) {
        const float total = up + down;
        vol.AddMa(total);
        const float ratio = vol.fValue > 0 ? total / vol.fValue : 1.0f;
        const float raw = up >= down ? (up > 0 ? 1 - down / up : 1.0f)
                                     : (down > 0 ? up / down - 1 : -1.0f);
        const float value = raw * ratio;
        pos.AddEma(value > 0 ? value : 0);
        neg.AddEma(value < 0 ? -value : 0);
        avg.AddEma(value);
        return value;
    }
};

// The host reads of one binding call written straight: bar numbers, the bar's up
// and down volume, the three parameters.
int StraightReads(CFakeStudy &study, IHostSeries *up, IHostSeries *down, IHostArray *arr) {
    int back = 0, cur = 0;
    study.GetMaxBarsBack(&back);
    study.GetCurrentBar(255, &cur);
    float u = 0, d = 0;
    up->GetValue(0, &u);
    down->GetValue(0, &d);
    int sum = back + cur + static_cast<int>(u + d);
    CHostValue v;
    for (int e = 2; e <= 4; ++e) {
        arr->SelectElement(0, e);
        arr->GetSelectedValue(0, &v);
        sum += static_cast<int>(v.fVal);
    }
    return sum;
}

void BM_ZentorStraightReads(benchmark::State &state) {
    CFakeStudy study;
    study.SetParams(kAvgLen, kVolLen, kStyle);
    const std::vector<SBar> &bars = Bars();
    size_t i = 0;
    for (auto _ : state) {
        const SBar &b = bars[i];
        study.SetBar(static_cast<int>(i) + 1, float(b.iUpTicks), float(b.iDownTicks));
        benchmark::DoNotOptimize(StraightReads(study, &study.upTicks, &study.downTicks,
                                               &study.array));
        if (++i == bars.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZentorStraightReads);

void BM_ZentorStraightCalc(benchmark::State &state) {
    SStraightZentor z;
    const std::vector<SBar> &bars = Bars();
    size_t i = 0;
    for (auto _ : state) {
        const SBar &b = bars[i];
        benchmark::DoNotOptimize(z.Calc(float(b.iUpTicks), float(b.iDownTicks)));
        if (++i == bars.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZentorStraightCalc);

#ifdef KVT_NIVREL_LIBRARY

// The library, loaded once with its log switched off in the settings file of this
// program, writing under a temporary drive C:. The studies outlive the library,
// whose instances release their bindings when it is unloaded.
struct SBenchHost {
    kvt_test::TempDrive drive;
    bool bIni;
    CFakeStudy studies[4];
    kvt_nivrel_test::CNivrel lib;
    SBenchHost() : bIni(WriteIni()), lib() {}
    static bool WriteIni() {
        std::string exe = kvt::GetProgramFilePath();
        return kvt_test::WriteFileBytes(exe + ".ini", "[RELEASE]\r\nWriteLog=NO\r\n");
    }
};

SBenchHost &Host() {
    static SBenchHost s_host;
    return s_host;
}

void BM_ZentorThroughLibrary(benchmark::State &state) {
    kvt_nivrel_test::CNivrel &lib = Host().lib;
    if (!lib.IsLoaded()) {
        state.SkipWithError(lib.Error().c_str());
        return;
    }
    static int s_nInstances = 0;
    CFakeStudy &study = Host().studies[s_nInstances % 4];
    study.SetParams(kAvgLen, kVolLen, kStyle);
    const std::vector<SBar> &bars = Bars();
    char buffer[kZentorBufferSize] = "Bench";
    const bool bCalc = state.range(0) != 0;
    const std::string name = "Zen" + std::to_string(s_nInstances++);
    study.SetBar(1, 0, 0);
    lib.KVT_Zentor(name.c_str(), 0, 0, buffer, &study, 0);
    const int handle = s_nInstances;
    size_t i = 0;
    float r = 0;
    for (auto _ : state) {
        const SBar &b = bars[i];
        const float up = float(b.iUpTicks), down = float(b.iDownTicks);
        if (bCalc) {
            benchmark::DoNotOptimize(lib.KVT_ZentorCalc(handle, up, down, kStyle, &r));
        } else {
            study.SetBar(static_cast<int>(i) + 1, up, down);
            benchmark::DoNotOptimize(lib.KVT_Zentor(name.c_str(), 0, 0, buffer, &study, 0));
        }
        if (++i == bars.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZentorThroughLibrary)->ArgName("calc")->Arg(0)->Arg(1);

#endif

void BM_CalcPackPush(benchmark::State &state) {
    const int n = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    CalcPack s;
    s.InitExpWgt(n, 2);
    const std::vector<SBar> &bars = Bars();
    size_t i = 0;
    for (auto _ : state) {
        const float v = float(bars[i].iClose) / 100;
        switch (kind) {
        case 0: s.AddMa(v); break;
        case 1: s.AddWAvg(v); break;
        case 2: s.AddEma(v); break;
        default: s.AddWgtAvg(v); break;
        }
        benchmark::DoNotOptimize(s.fValue);
        if (++i == bars.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
// kind: 0 AddMa, 1 AddWAvg, 2 AddEma, 3 AddWgtAvg
BENCHMARK(BM_CalcPackPush)->ArgNames({"len", "kind"})->ArgsProduct({{10, 120, 1000}, {0, 1, 2, 3}});

}  // namespace
