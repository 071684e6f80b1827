// Time on the wall and on the processor.
#pragma once

#include <chrono>
#include <ctime>

namespace bench {

// In milliseconds.
struct Times {
  double wall;
  double processor;
};

template <typename Work>
Times Time(const Work& work) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  const std::clock_t ticks = std::clock();
  work();
  return {std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
          1000.0 * static_cast<double>(std::clock() - ticks) / CLOCKS_PER_SEC};
}

}  // namespace bench
