/*
 * Runs each row as a benchmark of the library and prints the results as a Markdown table.
 * PrintTable registers the rows, RunRound calls a row's function and stores its figures as
 * counters, and the reporter reads the counters back and finds the row again by its text. The rows
 * must stay in place until the run is over, since both sides only refer to them.
 */
#include "bench/Table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iomanip>
#include <sstream>

namespace bench {
namespace {

// Such as "1.05 ×"; empty for a figure that does not apply.
std::string Cell(double figure, const std::string& unit) {
  if (figure == 0) return "";
  std::ostringstream text;
  // Keeps about three digits: 1.05 stays "1.05", 12.34 becomes "12.3" and 345.6 becomes "346".
  text << std::fixed << std::setprecision(figure < 10 ? 2 : figure < 100 ? 1 : 0) << figure;
  return text.str() + " " + unit;
}

class MarkdownReporter : public benchmark::BenchmarkReporter {
 public:
  explicit MarkdownReporter(std::span<const Row> rows) : rows(rows) {}

  bool ReportContext(const Context& context) override {
    GetOutputStream() << "Medians, on " << context.cpu_info.num_cpus << " cores with a load of "
                      << context.cpu_info.load_avg.at(0) << " at the start.\n\n"
                      << "| Work | Netrova | Compared with | Ratio | Target | Met | CPU ratio |\n"
                      << "|---|--:|--:|--:|--:|---|--:|\n";
    // False would make the library stop before the first benchmark.
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Repeated rows arrive as single rounds and several aggregates, of which only the median is
      // printed. A row with one round has no aggregates, so that round is printed itself.
      if (run.repetitions > 1 && run.aggregate_name != "median") continue;
      const benchmark::UserCounters& figures = run.counters;
      Print(*std::ranges::find(rows, run.run_name.function_name, &Row::work),
            {figures.at("value"), figures.at("reference"), figures.at("processorRatio")});
    }
  }

 private:
  void Print(const Row& row, const Figures& median) const {
    const bool isRelative = median.reference > 0;
    // This divides the two medians, say 103 ms by 100 ms for 1.03, whereas the processor ratio is
    // the median of the ratios of the rounds.
    const double ratio = isRelative ? median.value / median.reference : 0;
    const bool isMet = (isRelative ? ratio : median.value) <= row.target;
    GetOutputStream() << "| " << row.work << " | " << Cell(median.value, row.unit) << " | "
                      << Cell(median.reference, row.unit) << " | " << Cell(ratio, "×") << " | ≤ "
                      << row.target << " " << (isRelative ? "×" : row.unit) << " | "
                      << (isMet ? "yes" : "**no**") << " | " << Cell(median.processorRatio, "×")
                      << " |" << std::endl;
  }

  std::span<const Row> rows;
};

void RunRound(benchmark::State& state, const Row* row) {
  // Runs once, as PrintTable asks for one iteration; the rounds are repetitions, which is what
  // gives them a median.
  while (state.KeepRunning()) {
    const Figures figures = row->measure();
    state.counters = {{"value", figures.value},
                      {"reference", figures.reference},
                      {"processorRatio", figures.processorRatio}};
  }
}

}  // namespace

void PrintTable(std::span<const Row> rows) {
  // Bound by reference, because the address of the row itself is handed to the library and used
  // later, during the run.
  for (const Row& row : rows) {
    // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the library keeps what it makes.
    benchmark::RegisterBenchmark(row.work.c_str(), RunRound, &row)
        ->Iterations(1)
        ->Repetitions(row.rounds);
  }
  MarkdownReporter reporter(rows);
  benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace bench
