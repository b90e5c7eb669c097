// LogTrace lines per second into a log file, with the default commit rule (every
// 21st line or every 10 seconds) and with a commit on every line.
#include <benchmark/benchmark.h>

#include <string>

#include "Core/System/Log.h"
#include "Core/System/LogWriter.h"
#include "Platform/LogFile.h"
#include "tests/Support/TempDrive.h"
#include "tests/Support/TestLogHook.h"

namespace {

const kvt_test::TempDrive &Drive() {
    return kvt_test::ProgramDrive("logbench");
}

void RunLogTrace(benchmark::State &state, bool bFlushOnEach) {
    const kvt_test::TempDrive &drive = Drive();
    // Written for NO as well as YES, so that neither benchmark depends on the setting the other
    // left in the file.
    kvt_test::WriteFileBytes(
        drive.Path("Prog/logbench.ini"),
        std::string("[SYS]\r\nLogFileFlushOnEach=") + (bFlushOnEach ? "YES" : "NO") + "\r\n");
    LogWriterReset();
    kvt_test::ScopedLogHookMode mode(kvt_test::ELogHookMode::kWriteOnly);
    // Not const, so that data() gives a writable char pointer.
    std::string path = drive.Path("bench.log");
    if (LogWrite("*OPENLOG", path.data(), 1) != 1) {
        state.SkipWithError("cannot open the log file");
        return;
    }
    // Taken after the log is opened; only the difference from this count enters the result.
    const std::uint64_t commits = kvt::CLogFile::CommitCount();
    int i = 0;
    for (auto _ : state) {
        LogTrace("Bench", 1, "Price update %d for %s: %.4f", ++i, "ESZ5", 4321.25);
    }
    state.SetItemsProcessed(state.iterations());
    // Read before "*CLOSE", so a commit made on closing is not counted. For example, 100 commits
    // over 2 100 lines give about 0.048.
    state.counters["commits_per_line"] =
        static_cast<double>(kvt::CLogFile::CommitCount() - commits) /
        static_cast<double>(state.iterations());
    // Closes the log and resets the writer so that the next benchmark starts with its own setting.
    LogWrite("*CLOSE", nullptr, 0);
    LogWriterReset();
}

void BM_LogTraceToFile(benchmark::State &state) {
    RunLogTrace(state, false);
}
void BM_LogTraceToFileFlushOnEach(benchmark::State &state) {
    RunLogTrace(state, true);
}

BENCHMARK(BM_LogTraceToFile)->UseRealTime();
BENCHMARK(BM_LogTraceToFileFlushOnEach)->UseRealTime();

}  // namespace
