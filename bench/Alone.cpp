/*
 * Takes measurements in a fresh copy of the program and brings the figures back as text.
 * MeasureAlone passes the probe's number, the URL and the amount on the command line; RunAlone
 * decodes them in the child, runs one of two probes and prints two numbers, which the parent
 * parses. The order of the arguments and of the numbers is therefore a contract between these two
 * functions.
 */
#include "bench/Alone.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "bench/NetrovaClient.h"
#include "bench/Stopwatch.h"
#include "host/Idle.h"
#include "support/ChildProcess.h"

namespace bench {
namespace {

constexpr std::chrono::seconds kStall{1};
constexpr std::chrono::minutes kTimeLimit{5};

// Not getrusage, whose figure begins at the parent's.
double PeakMebibytes() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word;) {
    // The kernel gives this figure in kB, so 20480 becomes 20 MiB.
    if (double kibibytes = 0; word == "VmHWM:" && status >> kibibytes) return kibibytes / 1024;
  }
  throw std::runtime_error("the peak memory cannot be read");
}

Figures OpenOverAndOver(Probe probe, const std::string& url, uint64_t opens) {
  NetrovaClient netrova(Reading::Synchronous);
  std::vector<double> batches(kBatches);
  for (double& figure : batches) {
    const Times times = Time([&] {
      // Division drops the remainder: 20000 opens make 20 batches of 1000, while fewer than 20
      // would open nothing.
      for (uint64_t open = 0; open < opens / kBatches; ++open) {
        netrova.Get(url, {kSmallSize, Check::EveryByte});
      }
    });
    figure = probe == Probe::TimeOfOpens ? times.wall : PeakMebibytes();
  }
  return {batches.back(), batches.front()};
}

Figures ReadWithAStall(const std::string& url, uint64_t size) {
  NetrovaClient netrova(Reading::Asynchronous);
  Tally tally(size, Check::EveryByte);
  const client::File file = netrova.Open(url);
  // The tally carries on into the second read, which therefore checks the pattern from where this
  // one stopped.
  netrova.Read(file, tally, size / 4);
  host::RunUntil([] { return false; }, kStall);
  netrova.Read(file, tally);
  tally.VerifyComplete(file.Status());
  return {PeakMebibytes()};
}

}  // namespace

Figures MeasureAlone(Probe probe, const std::string& url, uint64_t amount) {
  ChildProcess child(
      BuiltProgram("netrova-bench", {kAloneFlag, std::to_string(static_cast<int>(probe)), url,
                                     std::to_string(amount)}),
      {.errors = STDERR_FILENO});
  Verify(child.Wait(kTimeLimit) == 0, "a measurement in a process of its own failed");
  Figures figures;
  // Only these two numbers cross over; the processor ratio keeps its initial value.
  std::istringstream(child.Output()) >> figures.value >> figures.reference;
  return figures;
}

void RunAlone(std::span<char*> arguments) {
  Verify(arguments.size() == 3, "a probe, a URL and an amount are needed");
  const auto probe = static_cast<Probe>(std::stoi(arguments[0]));
  const std::string url = arguments[1];
  const uint64_t amount = std::stoull(arguments[2]);

  // Has to come before the probes, whose clients need the running service.
  const Viewer viewer;
  const Figures figures = probe == Probe::MemoryOfStalledRead ? ReadWithAStall(url, amount)
                                                              : OpenOverAndOver(probe, url, amount);
  std::cout << figures.value << ' ' << figures.reference << '\n';
}

}  // namespace bench
