// Frees a reader that a FIFO holds in its open, so that a test that ought to open no FIFO fails
// instead of hanging.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <thread>

// Opens a FIFO for writing whenever a reader waits in its open, so that such an open ends soon,
// and counts how often it had to.
class FifoWriter {
 public:
  explicit FifoWriter(const std::filesystem::path& fifo)
      : thread([this, fifo](const std::stop_token& stop) {
          constexpr std::chrono::milliseconds kPeriod{100};
          std::mutex mutex;
          std::unique_lock lock(mutex);
          std::condition_variable_any stopped;
          while (!stopped.wait_for(lock, stop, kPeriod, [&] { return stop.stop_requested(); })) {
            const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer < 0) continue;  // No reader.
            close(writer);
            ++rescues;
          }
        }) {}

  int Rescues() const { return rescues; }

 private:
  std::atomic<int> rescues = 0;
  std::jthread thread;
};
