#include "service/ElapsTim.h"

#include <sys/time.h>

#include "service/YxfUnix.h"

void ElapsedTimeObj::RecordStartTime() { startTime = mdGetTicks(); }

int32_t ElapsedTimeObj::GetElapsedTime() const {
  return static_cast<int32_t>(int64_t{mdGetTicks()} - startTime);
}

uint32_t ZSTicks() {
  constexpr int64_t kTicksPerSecond = 60;
  constexpr int64_t kMicrosecondsPerSecond = 1'000'000;
  timeval now;
  gettimeofday(&now, nullptr);
  static const int64_t firstSecond = now.tv_sec;
  return static_cast<uint32_t>(kTicksPerSecond * (now.tv_sec - firstSecond) +
                               kTicksPerSecond * now.tv_usec / kMicrosecondsPerSecond);
}
