// Side-by-side measurement on a shared, noisy machine: each project benchmark and
// its reference run in alternating rounds in one process, and the median of the
// per-round time ratios is printed beside the goal.
#pragma once

#include <string>
#include <vector>

namespace kvt_bench {

// One comparison: two registered Google Benchmark names and the ratio aimed at.
struct SPair {
    std::string sProject;
    std::string sReference;
    double dGoal;  // project time / reference time
};

// Runs every pair for rounds rounds (project first in even rounds, reference first
// in odd ones), each run for about minSeconds, after benchmark::Initialize(argc,
// argv), and prints one line per pair: the median times of both and the median
// ratio with its goal. Result: the number of pairs whose median ratio misses the
// goal (also printed). With a --benchmark_filter argument only the benchmarks it
// names run, once each, in Google Benchmark's own way; the result is then 0.
int RunPairedRounds(int *argc, char **argv, const std::vector<SPair> &pairs, int rounds,
                    double minSeconds);

}  // namespace kvt_bench
