// Speed of the bar exports and the column reader through the loaded library: rows
// per second into the CSV folder on a memory file system (tmpfs), and the cost per
// bar of KVT_LoadCol over a column file of 100 000 lines (its load included).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/Support/TempDrive.h"

#ifdef KVT_NIVREL_LIBRARY
#include "Platform/ProgramPath.h"
#include "tests/Nivrel/BarSeries.h"
#include "tests/Nivrel/NivrelHost.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumnLines = 100000;

void SetSlot(double *slots, int index, float value) { std::memcpy(&slots[index], &value, 4); }

// The library loaded by this program, its drive C: on tmpfs where there is one, and
// the CSV folder beside the program's folder ("<program folder>/../CSV", where the
// library writes) linked to a folder of that drive for the run.
struct SBenchHost {
    SBenchHost() {
        if (fs::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
        drive = std::make_unique<kvt_test::TempDrive>();
        m_csvLink = fs::path(kvt::GetProgramFilePath()).parent_path().parent_path() / "CSV";
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(m_csvLink, ec);
        if (!fs::exists(st) || fs::is_symlink(st)) {
            fs::remove(m_csvLink, ec);
            fs::create_directories(drive->Path("CSV"), ec);
            fs::create_directory_symlink(drive->Path("CSV"), m_csvLink, ec);
            m_bLinked = !ec;
        }
        std::string columns;
        char line[64];
        for (const kvt_nivrel_test::SBar &b : kvt_nivrel_test::MakeBarSeries(3, kColumnLines)) {
            const int ymd = b.iDate + 19000000;
            std::snprintf(line, sizeof line, "%02d/%02d/%04d,%04d,%d\r\n", ymd / 100 % 100,
                          ymd % 100, ymd / 10000, b.iTime, b.iClose);
            columns += line;
        }
        kvt_test::WriteFileBytes(drive->Path("Database/LoadCol/bench.csv"), columns);
        lib.Load();
    }
    ~SBenchHost() {
        lib.Unload();
        std::error_code ec;
        if (m_bLinked) fs::remove(m_csvLink, ec);
    }

    std::unique_ptr<kvt_test::TempDrive> drive;
    kvt_nivrel_test::CNivrel lib{};
    fs::path m_csvLink;
    bool m_bLinked = false;
};

SBenchHost &Host() {
    static SBenchHost s_host;
    return s_host;
}

bool Ready(benchmark::State &state) {
    if (!Host().lib.IsLoaded()) state.SkipWithError(Host().lib.Error().c_str());
    return Host().lib.IsLoaded();
}

void BM_SaveDataToCsv(benchmark::State &state) {
    if (!Ready(state)) return;
    int o = 12345, h = 12400, l = 12300, c = 12350, v = 1500;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Host().lib.KVT_SaveDataToCsv(0, "ES", 1151117, 930, 100, &o, &h, &l, &c, &v, 1));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveDataToCsv)->UseRealTime();

void BM_SaveDataToTxt(benchmark::State &state) {
    if (!Ready(state)) return;
    int o = 12345, h = 12400, l = 12300, c = 12350, v = 1500;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Host().lib.KVT_SaveDataToTxt(0, "ES", 1151117, 930, 100, &o, &h, &l, &c, &v, 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveDataToTxt)->UseRealTime();

void BM_SaveDataToCsv2(benchmark::State &state) {
    if (!Ready(state)) return;
    double slots[16] = {};
    const float values[] = {1151117, 930, 123.45f, 124, 123, 123.5f, 1000};
    for (int i = 0; i < 7; ++i) SetSlot(slots, i, values[i]);
    SetSlot(slots, 11, 500);
    SetSlot(slots, 13, 1);
    SetSlot(slots, 14, 1);
    char error[256];
    for (auto _ : state) benchmark::DoNotOptimize(Host().lib.KVT_SaveDataToCsv2("NQ", slots, error));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveDataToCsv2)->UseRealTime();

// One pass of a strategy over the whole file: one load, then one line per bar.
void BM_LoadColPerBar(benchmark::State &state) {
    if (!Ready(state)) return;
    const std::vector<kvt_nivrel_test::SBar> bars = kvt_nivrel_test::MakeBarSeries(3, kColumnLines);
    double slots[13] = {};
    SetSlot(slots, 11, 3);
    char error[256];
    for (auto _ : state) {
        for (int i = 0; i < kColumnLines; ++i) {
            SetSlot(slots, 0, static_cast<float>(bars[i].iDate));
            SetSlot(slots, 1, static_cast<float>(bars[i].iTime));
            SetSlot(slots, 7, static_cast<float>(i + 1));
            if (Host().lib.KVT_LoadCol("bench.csv", slots, error) != i + 1) {
                state.SkipWithError("the column file did not give its lines in order");
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kColumnLines);
}
BENCHMARK(BM_LoadColPerBar)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
#endif
