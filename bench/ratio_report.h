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
int RunAndReportRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

}  // namespace bench
