#include "ratio_report.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {
namespace {

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // The median of the repetitions, which a disturbed run does not move;
      // a single run when there are no repetitions.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
        nanoseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Of(const std::string& name) const {
    auto it = nanoseconds_.find(name);
    return it == nanoseconds_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int RunAndReportRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
  // Each benchmark runs a few times unless the command line says otherwise;
  // the ratios use the medians. The runs of the benchmarks are interleaved,
  // so a shared machine that gets busier or quieter meanwhile weighs on a
  // figure and its baseline alike.
  std::vector<char*> arguments(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=5";
  std::string interleaved = "--benchmark_enable_random_interleaving=true";
  std::string aggregates = "--benchmark_display_aggregates_only=true";
  std::string plain = "--benchmark_color=false";
  arguments.insert(arguments.begin() + 1, {repetitions.data(), interleaved.data(), aggregates.data(), plain.data()});
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const Ratio& ratio : ratios) {
    const double measured = reporter.Of(ratio.measured);
    const double baseline = reporter.Of(ratio.baseline);
    if (measured <= 0 || baseline <= 0) continue;
    const double value = measured / baseline;
    const bool within = value <= ratio.limit;
    std::printf("RATIO %-60s %6.2fx  (at most %.1fx) %s\n", ratio.what.c_str(), value, ratio.limit,
                within ? "ok" : "OVER");
  }
  return 0;
}

}  // namespace bench
