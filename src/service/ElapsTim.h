// Two small timers. Both follow the time of day.
#pragma once

#include <cstdint>

class ElapsedTimeObj {
 public:
  void RecordStartTime();
  // Whole seconds since the start was recorded.
  int32_t GetElapsedTime() const;

 private:
  int32_t startTime = 0;
};

// Sixtieths of a second since the beginning of the second in which it was first called.
uint32_t ZSTicks();
