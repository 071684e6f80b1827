// The lookup2 hash (Bob Jenkins, 1996), over one buffer or over data that arrives in pieces. The
// result depends neither on how the data is divided nor on the machine's byte order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Takes the next piece of the data to hash. Only the answer for the `last` piece has a meaning.
using HashCallback = uint32_t (*)(const unsigned char* data, uint32_t length, bool last,
                                  void* context);

class Lookup2 {
 public:
  explicit Lookup2(uint32_t initialValue) : c(initialValue) {}

  void Push(const void* data, size_t length);

  // Ends the hash. The object is of no further use.
  uint32_t Finish();

 private:
  static constexpr uint32_t kGoldenRatio = 0x9E3779B9;
  static constexpr size_t kBlockSize = 12;

  void Absorb(const unsigned char* block);
  void Mix();

  uint32_t a = kGoldenRatio;
  uint32_t b = kGoldenRatio;
  uint32_t c;
  std::array<unsigned char, kBlockSize> pending{};
  uint32_t pendingCount = 0;
  uint32_t totalLength = 0;
};

uint32_t Lookup2Hash(const void* data, size_t length, uint32_t initialValue);
