#include "common/Lookup2.h"

#include <algorithm>

#include "common/ByteOrder.h"

void Lookup2::Push(const void* data, size_t length) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  totalLength += static_cast<uint32_t>(length);
  while (length > 0) {
    const size_t taken = std::min(length, kBlockSize - pendingCount);
    if (taken == kBlockSize) {
      Absorb(bytes);
    } else {
      std::copy_n(bytes, taken, pending.begin() + pendingCount);
      pendingCount = static_cast<uint32_t>((pendingCount + taken) % kBlockSize);
      if (pendingCount == 0) Absorb(pending.data());
    }
    bytes += taken;
    length -= taken;
  }
}

uint32_t Lookup2::Finish() {
  std::fill(pending.begin() + pendingCount, pending.end(), 0);
  a += LittleEndianWordAt(&pending[0]);
  b += LittleEndianWordAt(&pending[4]);
  c += (LittleEndianWordAt(&pending[8]) << 8) + totalLength;  // The lowest byte is the length's.
  Mix();
  return c;
}

void Lookup2::Absorb(const unsigned char* block) {
  a += LittleEndianWordAt(block);
  b += LittleEndianWordAt(block + 4);
  c += LittleEndianWordAt(block + 8);
  Mix();
}

void Lookup2::Mix() {
  const auto round = [this](int first, int second, int third) {
    a = (a - b - c) ^ (c >> first);
    b = (b - c - a) ^ (a << second);
    c = (c - a - b) ^ (b >> third);
  };
  round(13, 8, 13);
  round(12, 16, 5);
  round(3, 10, 15);
}

uint32_t Lookup2Hash(const void* data, size_t length, uint32_t initialValue) {
  Lookup2 hash(initialValue);
  hash.Push(data, length);
  return hash.Finish();
}
