// Benchmark programs that set a project function beside a plain reference: runs
// every benchmark in repeated, randomly interleaved rounds and prints, after the
// usual table, the ratio of each "<name>_Project" median to its "<name>_Reference"
// median (the same argument).
#pragma once

namespace kvt_bench {

// Runs the registered benchmarks as described above (command-line flags of
// Google Benchmark still apply and come after the defaults). Result: the exit code.
int RunWithMedianRatios(int argc, char **argv);

}  // namespace kvt_bench
