#pragma once

#include <string>
#include <vector>

namespace bench {

// A figure of a benchmark program: how much one measured operation costs
// against a baseline measured in the same run, on the same machine, so that
// the figure means something on a shared and noisy machine.
struct Ratio {
  std::string what;
  std::string measured;  // benchmark names
  std::string baseline;
  double limit;  // the most the ratio may be
};

// Runs the registered benchmarks and prints each ratio with its limit,
// "ok" or "OVER". A figure over its limit is news, not a failure: every
// benchmark still runs.
//
// With `processes` above 1 the benchmarks run that many times, each time in
// a new process of the same program (with a --benchmark_filter, so that the
// program's other reports stay in the first), and each ratio is the median
// of the processes' own. A process's memory lands where it lands: work that
// touches much of it (a click: files, fonts, the engine's state) runs
// faster in one process than in the next, a whole process long, which
// repetitions within one process cannot even out.
int RunAndReportRatios(int argc, char** argv, const std::vector<Ratio>& ratios, int processes = 1);

// The middle value (the upper of the two middle ones); `values` holds one at least.
double Median(std::vector<double> values);

}  // namespace bench
