// Small helpers around system calls, for child processes and servers.
#pragma once

#include <sys/resource.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// How long to wait for what must happen. Only a failing test waits this long, so it leaves room for
// a busy machine that emulates another.
inline constexpr std::chrono::seconds kPatience{60};

// Passes on the result of a system call, and throws when it failed.
inline int Require(int result, const char* what) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), what);
  return result;
}

// Sleeps until `holds`, and answers false when it still does not after `limit`.
template <typename Condition>
bool Eventually(const Condition& holds, std::chrono::milliseconds limit = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Owns a file descriptor.
class Descriptor {
 public:
  explicit Descriptor(int number) : number(number) {}
  Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
  ~Descriptor() {
    if (number >= 0) close(number);
  }

  int Get() const { return number; }

 private:
  int number;
};

// While the result lives, every new descriptor is too high for an fd_set.
inline std::vector<Descriptor> TakeLowDescriptors() {
  rlimit limit = {};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  std::vector<Descriptor> taken;
  while (taken.size() < FD_SETSIZE) taken.emplace_back(Require(dup(STDERR_FILENO), "dup"));
  return taken;
}
