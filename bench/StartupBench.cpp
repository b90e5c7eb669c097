// Start of the desktop program to the first paint of its main window, with a
// portfolio of 1 000 positions as the last file, under a display (xvfb-run). Each
// iteration starts a fresh process (this program in its child role), which runs
// the whole program (toolkit start, start-up steps, load, layout) and reports the
// time from before its start to the end of the portfolio window's first paint;
// nothing is added to what the window shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/ProgramPath.h"
#include "Platform/Spawn.h"
#include "Quandrel/LivePortfolioFrame.h"
#include "Quandrel/RunQuandrel.h"
#include "tests/Support/TempDrive.h"

namespace {

constexpr int kPositions = 1000;

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The child: runs the program; at the first paint writes the nanoseconds since
// startNs to resultFile and ends.
int RunChild(std::int64_t startNs, const std::string &resultFile, const std::string &programFile) {
    kvt::SetProgramFilePath(programFile);
    static char arg0[] = "Quandrel";
    char *argv[] = {arg0, nullptr};
    return RunQuandrel(1, argv, [startNs, resultFile](CLivePortfolioFrame &frame) {
        frame.SetFirstPaintHandler([startNs, resultFile] {
            const std::int64_t elapsed = NowNs() - startNs;
            if (std::FILE *fp = std::fopen(resultFile.c_str(), "w")) {
                std::fprintf(fp, "%lld\n", static_cast<long long>(elapsed));
                std::fclose(fp);
            }
            std::_Exit(0);
        });
    });
}

std::string g_sSelf;

void BM_StartToFirstPaint(benchmark::State &state) {
    const char *display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    kvt_test::TempDrive drive;
    setenv("XDG_DATA_HOME", drive.Path("xdg-data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", drive.Path("xdg-config").c_str(), 1);
    std::string lines;
    for (int i = 0; i < kPositions; ++i) {
        char line[128];
        std::snprintf(line, sizeof line, "S%04d,%d,100.000000,110.000000,95.000000,3/5/2024 09:30:00,Position %d,\r\n",
                      i, (i % 2) ? 100 : -100, i);
        lines += line;
    }
    kvt_test::WriteFileBytes(drive.Path("Database/QUMA/Many.quma"), lines);
    kvt_test::WriteFileBytes(drive.Path("Prog/Quandrel.ini"),
                             "[Portfolio]\r\nWelcome=NO\r\nDataSource=2\r\n"
                             "LastFile=C:/Database/QUMA/Many.quma\r\n");
    kvt_test::WriteFileBytes(drive.Path("Prog/Quandrel"), "");
    const std::string result = drive.Path("first-paint.txt");
    for (auto _ : state) {
        std::remove(result.c_str());
        const std::int64_t start = NowNs();
        int code = -1;
        kvt::SpawnProgram({g_sSelf, "--child", std::to_string(start), result, drive.Path("Prog/Quandrel")}, true,
                          &code);
        const std::string text = kvt_test::ReadFileBytes(result);
        if (code != 0 || text.empty()) {
            state.SkipWithError("the program did not paint");
            return;
        }
        state.SetIterationTime(static_cast<double>(std::atoll(text.c_str())) * 1e-9);
    }
    state.counters["positions"] = kPositions;
}
BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char **argv) {
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        return RunChild(std::atoll(argv[2]), argv[3], argv[4]);
    }
    g_sSelf = kvt::GetProgramFilePath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
