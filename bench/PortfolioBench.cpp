// Loading and saving a portfolio of 10 000 positions: LoadPortfolio of a native
// file (read, parse, sort, rewrite and mirror) and SavePortfolio (backup copy,
// mirror and rewrite), without a multiplier file and with one of 1 000 keys; and
// the load with the progress window shown (under a display, such as xvfb-run)
// beside the same load without one.
#include <benchmark/benchmark.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/Text/Txt.h"
#include "Platform/ProgramPath.h"
#include "Platform/ProgressWindow.h"
#include "Platform/Wx/WxApp.h"
#include "Quandrel/Portfolio.h"
#include "bench/BenchSymbols.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

constexpr int kPositions = 10000;

// One drive and program folder serve every run.
const kvt_test::TempDrive &Drive() {
    return kvt_test::ProgramDrive("portfoliobench");
}

// A native portfolio file of kPositions lines with distinct letter symbols.
std::string NativeFile() {
    std::string out;
    CTxt line;
    for (int i = 0; i < kPositions; ++i) {
        const double entry = 10.0 + i % 500;
        line.Format("%s,%d,%f,%f,%f,3/5/2024 09:30:00,position %d,", kvt_bench::LetterSymbol(i).c_str(),
                    (i % 3 == 0 ? -1 : 1) * (100 + i % 900), entry, entry * 1.05, entry * 0.97, i);
        out += static_cast<const char *>(line);
        out += "\r\n";
    }
    return out;
}

// The multiplier file with keys for the first nKeys symbols, or none for 0.
void PutMultiplierFile(int nKeys) {
    const std::string path = Drive().Path("Database/QUMA/Multi.ini");
    std::filesystem::remove(path);
    if (nKeys == 0) return;
    std::string ini = "[Multiplier]\r\n";
    for (int i = 0; i < nKeys; ++i) ini += kvt_bench::LetterSymbol(i) + "=" + std::to_string(10 + i % 90) + ".0000\r\n";
    kvt_test::WriteFileBytes(path, ini);
}

// Writes the portfolio file and a multiplier file of nKeys keys; the drive.
const kvt_test::TempDrive &PrepareFiles(int nKeys) {
    const kvt_test::TempDrive &drive = Drive();
    kvt_test::WriteFileBytes(drive.Path("Work/big.quma"), NativeFile());
    PutMultiplierFile(nKeys);
    return drive;
}

// Loads the portfolio once per iteration; false (and the state told) on a failure.
bool Load(benchmark::State &state, CKVTPortfolio &portfolio) {
    CTxt msg;
    if (portfolio.LoadPortfolio("C:/Work/big.quma", msg) == kPositions) return true;
    state.SkipWithError(static_cast<const char *>(msg));
    return false;
}

// Load and save together, range(0) keys in the multiplier file.
void BM_LoadAndSave10000(benchmark::State &state) {
    kvt_test::ScopedLogHookMode mode(kvt_test::ELogHookMode::kWriteOnly);
    const kvt_test::TempDrive &drive = PrepareFiles(static_cast<int>(state.range(0)));
    CKVTPortfolio portfolio;
    CTxt msg;
    const std::string backups = drive.Path("Database/QUMA/Backup");
    for (auto _ : state) {
        if (!Load(state, portfolio)) break;
        if (portfolio.SavePortfolio(msg) != kPositions) {
            state.SkipWithError(static_cast<const char *>(msg));
            break;
        }
        state.PauseTiming();
        std::filesystem::remove_all(backups);  // one backup name per second otherwise
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_LoadAndSave10000)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LoadPortfolio10000(benchmark::State &state) {
    kvt_test::ScopedLogHookMode mode(kvt_test::ELogHookMode::kWriteOnly);
    PrepareFiles(static_cast<int>(state.range(0)));
    CKVTPortfolio portfolio;
    for (auto _ : state) {
        if (!Load(state, portfolio)) break;
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_LoadPortfolio10000)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SavePortfolio10000(benchmark::State &state) {
    kvt_test::ScopedLogHookMode mode(kvt_test::ELogHookMode::kWriteOnly);
    const kvt_test::TempDrive &drive = PrepareFiles(0);
    CKVTPortfolio portfolio;
    CTxt msg;
    if (!Load(state, portfolio)) return;
    const std::string backups = drive.Path("Database/QUMA/Backup");
    for (auto _ : state) {
        if (portfolio.SavePortfolio(msg) != kPositions) {
            state.SkipWithError(static_cast<const char *>(msg));
            break;
        }
        state.PauseTiming();
        std::filesystem::remove_all(backups);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_SavePortfolio10000)->Unit(benchmark::kMillisecond);

// ---- The load with the progress window ----

// A display that never opens: the load without a window.
class CNoDisplay : public kvt::CProgressDisplay {
  public:
    bool IsOpen() override { return false; }
    bool Open() override { return false; }
    void Show(const std::string &) override {}
    void Close() override {}
};

// Lets the toolkit handle what the load left: pending events, timers, idle work
// (the closed window's deletion), as the program's event loop does after a load.
void RunEventLoopOnce() {
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    while (loop.Pending()) loop.Dispatch();
    wxTheApp->ProcessIdle();
}

// Starts wx once, as the program does; false without a display.
bool WxStarted() {
    static const bool bStarted = [] {
        static char name[] = "portfoliobench";
        static char *argv[] = {name, nullptr};
        int argc = 1;
        wxApp::SetInstance(new kvt::CWxApp);
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return false;
        // The toolkit starts its helper threads with its first window; after that
        // the process stays multi-threaded (as the program is), so show the window
        // once before either load is measured.
        kvt::CProgressDisplay &display = kvt::GetProgressDisplay();
        display.Open();
        display.Show("50.0\tstarting");
        display.Close();
        RunEventLoopOnce();
        return true;
    }();
    return bStarted;
}

// range(0): 1 with the progress window, 0 without (the window's toolkit runs in
// both, so only the window differs).
void BM_LoadWithProgress10000(benchmark::State &state) {
    if (!WxStarted()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const bool bWindow = state.range(0) == 1;
    kvt_test::ScopedLogHookMode mode(kvt_test::ELogHookMode::kWriteOnly);
    PrepareFiles(0);
    CNoDisplay none;
    kvt::CProgressDisplay *old = kvt::SetProgressDisplay(bWindow ? nullptr : &none);
    CKVTPortfolio portfolio;
    for (auto _ : state) {
        if (!Load(state, portfolio)) break;
        state.PauseTiming();
        RunEventLoopOnce();
        state.ResumeTiming();
    }
    kvt::SetProgressDisplay(old);
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_LoadWithProgress10000)
    ->ArgName("window")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// The two loads of BM_LoadWithProgress10000 in alternating rounds of one run, so
// that both meet the same load of a shared machine: the medians of each and of
// the per-round ratio window / headless.
void BM_LoadWithProgressRatio10000(benchmark::State &state) {
    if (!WxStarted()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    kvt_test::ScopedLogHookMode mode(kvt_test::ELogHookMode::kWriteOnly);
    PrepareFiles(0);
    CNoDisplay none;
    CKVTPortfolio portfolio;
    std::vector<double> headless, window, ratio;
    auto timedLoad = [&](kvt::CProgressDisplay *display) {
        kvt::CProgressDisplay *old = kvt::SetProgressDisplay(display);
        const auto start = std::chrono::steady_clock::now();
        const bool ok = Load(state, portfolio);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        kvt::SetProgressDisplay(old);
        RunEventLoopOnce();
        return ok ? took.count() : -1.0;
    };
    for (auto _ : state) {
        const double h = timedLoad(&none);
        const double w = timedLoad(nullptr);
        if (h < 0 || w < 0) break;
        headless.push_back(h);
        window.push_back(w);
        ratio.push_back(w / h);
        state.SetIterationTime((h + w) / 1000.0);
    }
    auto median = [](std::vector<double> v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    state.counters["headless_ms"] = median(headless);
    state.counters["window_ms"] = median(window);
    state.counters["ratio"] = median(ratio);
}
BENCHMARK(BM_LoadWithProgressRatio10000)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
