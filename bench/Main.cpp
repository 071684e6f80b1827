// netrova-bench: the built module against a plain libcurl client, over loopback.
//
//   netrova-bench [--tiny] [--benchmark_filter=REGEX] [--benchmark_out=FILE]
//
// It fails when a byte or a status is wrong, and never because of a figure.
#include <benchmark/benchmark.h>

#include <iostream>

#include "bench/Alone.h"
#include "bench/Stage.h"

namespace {

using namespace std::chrono_literals;

enum ExitStatus { kSuccess = 0, kFailure = 1, kBadUsage = 2 };

// The stalled body is shifted in 64 bits, because 5 << 30 does not fit in an int.
constexpr bench::Sizes kFullSizes = {.download = 1 << 30,
                                     .upload = 256 << 20,
                                     .smallGets = 2000,
                                     .filesAtOnce = 200,
                                     .eachFileAtOnce = 1 << 20,
                                     .opens = 20000,
                                     .silence = 2s,
                                     .stalledBody = uint64_t{5} << 30,
                                     .rounds = {3, 13, 41}};

// The number of opens must not fall below `kBatches`: 40 leaves two for each of the 20 batches.
constexpr bench::Sizes kTinySizes = {.download = 2 << 20,
                                     .upload = 5 << 20,
                                     .smallGets = 10,
                                     .filesAtOnce = 4,
                                     .eachFileAtOnce = 1 << 20,
                                     .opens = 40,
                                     .silence = 20ms,
                                     .stalledBody = 32 << 20,
                                     .rounds = {1, 1, 1}};

}  // namespace

// The handler covers the whole body, so a failure while the stage is built also ends in one line
// and status 1. The stage is already destroyed when the line is printed.
int main(int argc, char** argv) try {
  // Takes the library's own arguments out of argv, so that argv[1] is the first one left over.
  benchmark::Initialize(&argc, argv);
  const std::string_view flag = argc > 1 ? argv[1] : "";
  if (flag == bench::kAloneFlag) {
    bench::RunAlone({argv + 2, argv + argc});
    return kSuccess;
  }
  // Counts only when it stands alone. With another leftover argument beside it, both are reported
  // as unrecognized and the exit status is 2.
  const bool isTiny = flag == "--tiny" && argc == 2;
  if (!isTiny && benchmark::ReportUnrecognizedArguments(argc, argv)) return kBadUsage;

  bench::Stage stage(isTiny ? kTinySizes : kFullSizes);
  bench::PrintTable(stage.Rows());
  return kSuccess;
} catch (const std::exception& error) {
  std::cerr << "netrova-bench: " << error.what() << '\n';
  return kFailure;
}
