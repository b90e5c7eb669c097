/*
 * Adds default flags to the command line, runs the registered benchmarks through a console
 * reporter that also stores each median, then prints the ratios from that store. The ratios need
 * at least two repetitions, as no median is reported for a single one.
 */
#include "bench/MedianRatios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kvt_bench {

namespace {

// The console table, with the medians kept by benchmark name.
class CMedianReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.aggregate_name == "median")
                m_mapMedians[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\nmedian ratio project / reference:\n");
        for (const auto &entry : m_mapMedians) {
            const std::string &name = entry.first;
            const size_t at = name.find("_Project");
            if (at == std::string::npos) continue;
            std::string reference = name;
            // 8 is the length of "_Project"; an argument after it, such as "/250", stays in the
            // name, so equal arguments are paired.
            reference.replace(at, 8, "_Reference");
            auto it = m_mapMedians.find(reference);
            // A reference left out by a filter, or one with a zero median, gives no ratio.
            if (it == m_mapMedians.end() || it->second <= 0) continue;
            std::printf("  %-48s %6.2fx\n", name.c_str(), entry.second / it->second);
        }
    }

  private:
    std::map<std::string, double> m_mapMedians;
};

}  // namespace

int RunWithMedianRatios(int argc, char **argv) {
    std::vector<std::string> args = {argv[0], "--benchmark_repetitions=9",
                                     "--benchmark_enable_random_interleaving=true",
                                     "--benchmark_report_aggregates_only=true"};
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    // The pointers are taken once args is complete, since a growing vector would move its strings.
    std::vector<char *> ptrs;
    for (std::string &a : args) ptrs.push_back(&a[0]);
    int n = static_cast<int>(ptrs.size());
    benchmark::Initialize(&n, ptrs.data());
    CMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

}  // namespace kvt_bench
