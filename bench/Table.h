// Runs the rows under Google Benchmark, and prints their medians as a Markdown table.
#pragma once

#include <functional>
#include <span>
#include <string>

namespace bench {

// What one round of a row found. A figure that does not apply is 0.
struct Figures {
  double value = 0;
  double reference = 0;
  double processorRatio = 0;  // Of the processor times behind the two.
};

struct Row {
  std::string work;
  std::string unit;
  double target;  // For the ratio of value to reference, or else for the value.
  int rounds;
  std::function<Figures()> measure;
};

// A missed target is only printed. What a row throws is passed on.
void PrintTable(std::span<const Row> rows);

}  // namespace bench
