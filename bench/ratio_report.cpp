#include "ratio_report.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>

namespace bench {
namespace {

// Set in the processes that measure for a program that runs several.
constexpr const char* kMeasuringVariable = "KADRY_BENCH_MEASURING";

using Medians = std::map<std::string, double>;  // times, in each benchmark's unit, by name

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the output goes to logs and to the parent process.
  CollectingReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // The median of the repetitions, which a disturbed run does not move;
      // a single run when there are no repetitions.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  const Medians& Times() const { return times_; }

 private:
  Medians times_;
};

double Of(const Medians& medians, const std::string& name) {
  const auto it = medians.find(name);
  return it == medians.end() ? 0 : it->second;
}

Medians RunHere(int argc, char** argv) {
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
  return reporter.Times();
}

// One process of the program measuring: its medians, which it writes as
// "MEDIAN name time" lines after its other output.
Medians RunProcess(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + argc);
  const bool picked = std::any_of(arguments.begin() + 1, arguments.end(), [](const std::string& argument) {
    return argument.starts_with("--benchmark_filter");
  });
  if (!picked) arguments.emplace_back("--benchmark_filter=.");
  std::vector<char*> pointers;
  pointers.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return {};
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    setenv(kMeasuringVariable, "1", 1);
    execv("/proc/self/exe", pointers.data());
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
  close(out[0]);
  waitpid(child, nullptr, 0);
  Medians medians;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string tag, name;
    double time = 0;
    if (words >> tag >> name >> time && tag == "MEDIAN") medians[name] = time;
  }
  return medians;
}

void Report(const Ratio& ratio, const std::vector<double>& values) {
  if (values.empty()) return;
  const double value = Median(values);
  std::printf("RATIO %-60s %6.2fx  (at most %.1fx) %s", ratio.what.c_str(), value, ratio.limit,
              value <= ratio.limit ? "ok" : "OVER");
  if (values.size() > 1) {
    std::printf("; median of %zu processes:", values.size());
    for (const double each : values) std::printf(" %.2f", each);
  }
  std::printf("\n");
}

}  // namespace

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int RunAndReportRatios(int argc, char** argv, const std::vector<Ratio>& ratios, int processes) {
  if (std::getenv(kMeasuringVariable)) {
    const Medians medians = RunHere(argc, argv);
    std::fflush(stdout);
    for (const auto& [name, time] : medians) std::printf("\nMEDIAN %s %.3f\n", name.c_str(), time);
    std::fflush(stdout);
    std::exit(0);
  }
  std::vector<Medians> runs;
  if (processes <= 1) {
    runs.push_back(RunHere(argc, argv));
  } else {
    for (int i = 0; i < processes; ++i) {
      runs.push_back(RunProcess(argc, argv));
      std::printf("RUN   process %d of %d:", i + 1, processes);
      for (const auto& [name, time] : runs.back()) std::printf(" %s %.1f", name.c_str(), time);
      std::printf("\n");
      std::fflush(stdout);
    }
  }
  for (const Ratio& ratio : ratios) {
    std::vector<double> values;
    for (const Medians& run : runs) {
      const double measured = Of(run, ratio.measured);
      const double baseline = Of(run, ratio.baseline);
      if (measured > 0 && baseline > 0) values.push_back(measured / baseline);
    }
    Report(ratio, values);
  }
  return 0;
}

}  // namespace bench
