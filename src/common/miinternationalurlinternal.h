// What the files of miinternationalurl share.
#pragma once

#include "common/HostOwners.h"
#include "common/miinternationalurl.h"

// A converter's destination: stores units while they fit, and counts them all.
template <typename Unit>
class ConverterOutput {
 public:
  ConverterOutput(Unit* units, uint32_t* inOutLength)
      : destination(units), length(inOutLength), capacity(units != nullptr ? *inOutLength : 0) {}

  template <typename Value>
  void Put(Value value) {
    if (needed < capacity) destination[needed] = static_cast<Unit>(value);
    ++needed;
  }

  // Both store the length.
  ConvertURLErrorCode Finish() {
    *length = static_cast<uint32_t>(needed);
    if (needed > UINT32_MAX) return kConvertURLNoMemory;
    return needed <= capacity ? kConvertURLSuccess : kConvertURLTooSmall;
  }

  ConvertURLErrorCode Refuse() {
    Finish();
    return kConvertURLInvalidInput;
  }

 private:
  Unit* destination;
  uint32_t* length;
  uint32_t capacity;
  uint64_t needed = 0;
};

// Room for `count` units and a terminator. Null when memory is short, or the host's 32-bit sizes
// could not count it.
template <typename Unit>
HostBlock<Unit> AllocateScratch(uint64_t count) {
  if (count >= INT32_MAX / sizeof(Unit)) return nullptr;
  return AllocateHostBlock<Unit>(static_cast<size_t>(count) + 1);
}

// Decodes into `utf8`, which has room for `count` + 1 bytes. False unless every escape is sound and
// the result is UTF-8 beyond ASCII.
bool DecodeURLAsUTF8(const char* url, uint32_t count, ZSBool keepAscii, char* utf8,
                     uint32_t& length);
