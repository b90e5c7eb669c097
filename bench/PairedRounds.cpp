/*
 * Measures pairs of registered benchmarks by running the library once per side and round, with a
 * filter that matches just one name. A collector takes the place of the console output and hands
 * back the time of that run. The times and their ratios gather per pair index, and their medians
 * are taken only after the last round. The benchmarks must be registered before the call, since
 * they are found by name.
 */
#include "bench/PairedRounds.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <regex>

namespace kvt_bench {

namespace {

// Keeps the real time per iteration of every run, and shows nothing.
class CCollector : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            // Runs without iterations are skipped, so they cannot divide by zero; of several runs
            // the last one counts. For example, 0.5 s over 1000 iterations gives 500000 ns.
            if (run.iterations > 0) m_dLastNs = run.real_accumulated_time * 1e9 / run.iterations;
        }
    }
    double m_dLastNs = 0.0;
};

// Takes a copy because it sorts. An even count averages the two middle values: {1, 2, 4, 10} gives
// 3.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// The time per iteration of the benchmark named name, in nanoseconds.
double RunOne(const std::string &name) {
    CCollector collector;
    // Escaped and anchored, the name matches itself alone: without the "$", "BM_X/10" would also
    // run "BM_X/100".
    benchmark::RunSpecifiedBenchmarks(
        &collector,
        "^" + std::regex_replace(name, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + "$");
    return collector.m_dLastNs;
}

}  // namespace

int RunPairedRounds(int *argc, char **argv, const std::vector<SPair> &pairs, int rounds,
                    double minSeconds) {
    std::string minTime = "--benchmark_min_time=" + std::to_string(minSeconds);
    std::vector<char *> args(argv, argv + *argc);
    // Placed last, this option wins over an equal one from the command line; minTime must outlive
    // Initialize, which gets a pointer into it.
    args.push_back(&minTime[0]);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    // A filter given on the command line runs those benchmarks once, the usual way.
    if (!benchmark::GetBenchmarkFilter().empty()) {
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    }

    std::map<size_t, std::vector<double>> project, reference, ratio;
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < pairs.size(); ++i) {
            double p = 0.0, q = 0.0;
            if (r % 2 == 0) {
                p = RunOne(pairs[i].sProject);
                q = RunOne(pairs[i].sReference);
            } else {
                q = RunOne(pairs[i].sReference);
                p = RunOne(pairs[i].sProject);
            }
            project[i].push_back(p);
            reference[i].push_back(q);
            if (q > 0.0) ratio[i].push_back(p / q);
        }
    }
    int misses = 0;
    std::printf("%-44s %12s %12s %8s %6s\n", "comparison (project vs reference)", "project ns",
                "reference ns", "ratio", "goal");
    for (size_t i = 0; i < pairs.size(); ++i) {
        // The median of the ratios can differ from the ratio of the printed medians: project 10,
        // 20, 30 against reference 10, 10, 30 gives 1, not 20 / 10.
        const double r = Median(ratio[i]);
        // A ratio equal to the goal still meets it.
        const bool bMiss = r > pairs[i].dGoal;
        misses += bMiss ? 1 : 0;
        std::printf("%-44s %12.1f %12.1f %7.2fx %5.1fx%s\n", pairs[i].sProject.c_str(),
                    Median(project[i]), Median(reference[i]), r, pairs[i].dGoal,
                    bMiss ? "  MISSED" : "");
    }
    std::printf("median of %d alternating rounds; %d of %zu comparisons miss their goal\n", rounds,
                misses, pairs.size());
    return misses;
}

}  // namespace kvt_bench
