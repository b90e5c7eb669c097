// Loading and saving a portfolio of 10 000 positions: LoadPortfolio of a native
// file (read, parse, sort, rewrite and mirror) and SavePortfolio (backup copy,
// mirror and rewrite).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "Core/Text/Txt.h"
#include "Platform/ProgramPath.h"
#include "Quandrel/Portfolio.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

constexpr int kPositions = 10000;

// The process keeps its settings file path from the first use, so one drive and
// program folder serve every run.
const kvt_test::TempDrive &Drive() {
    static const kvt_test::TempDrive drive;
    static const bool bReady = [] {
        kvt::SetProgramFilePath(drive.Path("portfoliobench"));
        return true;
    }();
    (void)bReady;
    return drive;
}

// A native portfolio file of kPositions lines with distinct letter symbols.
std::string NativeFile() {
    std::string out;
    CTxt line;
    for (int i = 0; i < kPositions; ++i) {
        std::string symbol;
        for (int n = i + 1; n > 0; n /= 26) symbol += static_cast<char>('A' + n % 26);
        const double entry = 10.0 + i % 500;
        line.Format("%s,%d,%f,%f,%f,3/5/2024 09:30:00,position %d,", symbol.c_str(),
                    (i % 3 == 0 ? -1 : 1) * (100 + i % 900), entry, entry * 1.05, entry * 0.97, i);
        out += static_cast<const char *>(line);
        out += "\r\n";
    }
    return out;
}

void BM_LoadPortfolio10000(benchmark::State &state) {
    const kvt_test::TempDrive &drive = Drive();
    kvt_test::ScopedLogHookMode mode(kvt_test::ELogHookMode::kWriteOnly);
    kvt_test::WriteFileBytes(drive.Path("Work/big.quma"), NativeFile());
    CKVTPortfolio portfolio;
    CTxt msg;
    for (auto _ : state) {
        if (portfolio.LoadPortfolio("C:/Work/big.quma", msg) != kPositions) {
            state.SkipWithError(static_cast<const char *>(msg));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_LoadPortfolio10000)->Unit(benchmark::kMillisecond);

void BM_SavePortfolio10000(benchmark::State &state) {
    const kvt_test::TempDrive &drive = Drive();
    kvt_test::ScopedLogHookMode mode(kvt_test::ELogHookMode::kWriteOnly);
    kvt_test::WriteFileBytes(drive.Path("Work/big.quma"), NativeFile());
    CKVTPortfolio portfolio;
    CTxt msg;
    if (portfolio.LoadPortfolio("C:/Work/big.quma", msg) != kPositions) {
        state.SkipWithError(static_cast<const char *>(msg));
        return;
    }
    const std::string backups = drive.Path("Database/QUMA/Backup");
    for (auto _ : state) {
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
BENCHMARK(BM_SavePortfolio10000)->Unit(benchmark::kMillisecond);

}  // namespace
