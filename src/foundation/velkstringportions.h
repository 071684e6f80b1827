// Inside `VELKString`: text is converted a portion at a time, on the stack.
#pragma once

#include "foundation/velkstring.h"
#include "foundation/velkunicodedecoders.h"

inline constexpr uint32_t kPortionSize = 1024;
inline constexpr uint32_t kStoredUnitSize = sizeof(unsigned short);

// Stored UTF-16 is read by the byte, because a unit may be unaligned or lie across two nodes.
template <typename Next>
using StoredUTF16Decoder =
    VELKUnicodeBytesToUnitEncoder<VELKUnicodeUTF16ToUCS4Encoder<Next>, std::endian::native>;

// The code points in `bytes` bytes from `text`, which is a pointer or a position in a storage.
template <typename Position>
uint32_t CountCodePoints(Position text, uint32_t bytes, VELKString::Encoding encoding) {
  using Count = VELKUnicodeCounterEncoder<VELKUnicodeNULLEncoder>;
  VELKUnicodeUTF8State sequence;
  VELKUnicodeBytePairState unit;
  VELKUnicodeUTF16State pair;
  uint32_t count = 0;
  for (; bytes > 0; --bytes, text += 1) {
    if (encoding == VELKString::Encoding::UTF8) {
      VELKUnicodeUTF8ToUCS4Encoder<Count>::Encode(*text, VELKUnicodeClientData(sequence, count));
    } else {
      StoredUTF16Decoder<Count>::Encode(*text, VELKUnicodeClientData(unit, pair, count));
    }
  }
  return count;
}

// Stored text in the other encoding. Even an empty text has one portion.
//
//   for (VELKStringPortions portion(from, to, Encoding::UTF8); portion.Next();) ...
class VELKStringPortions {
 public:
  VELKStringPortions(const VELKMemStorage::const_iterator& from,
                     const VELKMemStorage::const_iterator& to, VELKString::Encoding target)
      : from(from), to(to), target(target) {}

  bool Next();

  const unsigned char* Bytes() const { return bytes; }
  uint32_t Size() const { return size; }
  uint32_t CodePoints() const { return codePoints; }
  bool IsLast() const { return !more; }

 private:
  VELKMemStorage::const_iterator from;
  const VELKMemStorage::const_iterator to;
  const VELKString::Encoding target;
  bool more = true;
  uint32_t size = 0;
  uint32_t codePoints = 0;
  unsigned char bytes[kPortionSize];
};
