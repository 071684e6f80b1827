// Shows the bytes and the rate of a long transfer on standard error.
#pragma once

#include <chrono>
#include <cstdint>

namespace program {

class Progress {
 public:
  explicit Progress(bool isVisible) : isVisible(isVisible) {}
  // Ends the line, if there is one, with the final figures.
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Add(uint64_t count);

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kQuietStart{1};
  static constexpr std::chrono::milliseconds kInterval{250};

  void Show();

  bool isVisible;
  bool wasShown = false;
  uint64_t bytes = 0;
  Clock::time_point start = Clock::now();
  Clock::time_point nextShowing = start + kQuietStart;
};

}  // namespace program
