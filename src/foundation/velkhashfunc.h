// The foundation library's hashes, all of them lookup2.
#pragma once

#include <cstdint>

#include "common/Lookup2.h"

uint32_t VELKBufferHashFunc(const unsigned char* data, uint32_t length, uint32_t initialValue,
                            void* context);

// Hashes the bytes as they lie in memory, so the result depends on the machine.
uint32_t VELKHashDouble(double value, uint32_t initialValue);

// Gives what `VELKBufferHashFunc` gives for all the pieces joined.
class VELKIncrementalHash {
 public:
  explicit VELKIncrementalHash(uint32_t initialValue) : state(initialValue) {}

  void Reset(uint32_t initialValue) { state = Lookup2(initialValue); }
  void PushData(const unsigned char* data, uint32_t length) { state.Push(data, length); }

  // Ends the hash: the next one begins with `Reset`.
  uint32_t GetResult() { return state.Finish(); }

 private:
  Lookup2 state;
};

// The `HashCallback` whose context is a `VELKIncrementalHash`. Answers 0 before the last piece.
uint32_t VELKIncrementalHashFunc(const unsigned char* data, uint32_t length, bool last,
                                 void* context);
