// One tick of the timer road over 1 000 positions that each have a quote file:
// every file read and judged, the prices taken, the list sorted. A tick runs every
// 500 ms on the user-interface thread, so it must stay a small part of that.
#include <benchmark/benchmark.h>

#include <string>

#include "Core/Quotes/QuoteFile.h"
#include "Core/Text/Txt.h"
#include "Platform/ProgramPath.h"
#include "Quandrel/Portfolio.h"
#include "bench/BenchSymbols.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

constexpr int kPositions = 1000;

const kvt_test::TempDrive &Drive() {
    return kvt_test::ProgramDrive("portfoliofeedbench");
}

void BM_TimerTick1000(benchmark::State &state) {
    const kvt_test::TempDrive &drive = Drive();
    kvt_test::ScopedLogHookMode mode(kvt_test::ELogHookMode::kWriteOnly);
    std::string file;
    CTxt line;
    for (int i = 0; i < kPositions; ++i) {
        const double entry = 10.0 + i % 500;
        line.Format("%s,%d,%f,%f,%f,,,\r\n", kvt_bench::LetterSymbol(i).c_str(), (i % 3 == 0 ? -1 : 1) * 100, entry,
                    entry * 1.05, entry * 0.97);
        file += static_cast<const char *>(line);
    }
    kvt_test::WriteFileBytes(drive.Path("Work/feed.quma"), file);
    CKVTPortfolio portfolio;
    CTxt msg;
    if (portfolio.LoadPortfolio("C:/Work/feed.quma", msg) != kPositions) {
        state.SkipWithError(static_cast<const char *>(msg));
        return;
    }
    for (int i = 0; i < kPositions; ++i) {
        const double entry = 10.0 + i % 500;
        WriteQuoteFile(nullptr, kvt_bench::LetterSymbol(i).c_str(), entry * (i % 2 ? 1.01 : 0.99), 2,
                       i % 2 ? 'T' : 'I', msg);
    }
    for (auto _ : state) portfolio.UpdateFromQuoteFiles();
    state.SetItemsProcessed(state.iterations() * kPositions);
}
BENCHMARK(BM_TimerTick1000)->Unit(benchmark::kMillisecond);

}  // namespace
