// The measurements that need a process of their own, in which nothing else has used memory or the
// service. The program starts itself again for each.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "bench/Table.h"

namespace bench {

inline constexpr const char* kAloneFlag = "--alone";
inline constexpr size_t kSmallSize = 1 << 10;
inline constexpr uint64_t kBatches = 20;

enum class Probe {
  // These open, read and close a document of `kSmallSize` bytes `amount` times. They compare the
  // last of `kBatches` with the first: its milliseconds, or the peak memory in MiB at its end.
  TimeOfOpens,
  MemoryOfOpens,
  // The peak memory in MiB for a body of `amount` bytes, whose reader stops for a while.
  MemoryOfStalledRead,
};

Figures MeasureAlone(Probe probe, const std::string& url, uint64_t amount);

// What that process does, given the arguments after the flag.
void RunAlone(std::span<char*> arguments);

}  // namespace bench
