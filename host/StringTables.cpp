/*
 * Parses a string table by taking pieces from the front of one shrinking view. After the signature
 * come the group ends, the lengths, a value for each group, and then the keys and texts
 * themselves, whose sizes are read from the lengths in step.
 */
#include "host/StringTables.h"

#include <utility>

#include "host/Encodings.h"
#include "host/Frames.h"

namespace host {
namespace {

using namespace std::string_view_literals;

// The `sv` suffix keeps the final zero byte in the signature, which makes it 24 bytes long.
constexpr std::string_view kSignature = "ZString Binary Format\x01\x05\x00"sv;
constexpr uint64_t kWordSize = 4;
constexpr uint64_t kGroupValueSize = 2;

// Both take from the front of `rest`.
std::string_view TakeBytes(std::string_view& rest, uint64_t count) {
  // Compared in 64 bits, so that a product such as `lengthCount * kWordSize` cannot wrap and pass
  // for a small count.
  if (count > rest.size()) throw Raised{kErrGeneral};
  const auto size = static_cast<size_t>(count);
  return std::exchange(rest, rest.substr(size)).substr(0, size);
}

uint32_t TakeWord(std::string_view& rest) {
  uint32_t word = 0;
  // The first byte is the highest: 00 00 01 02 gives 258.
  for (const unsigned char byte : TakeBytes(rest, kWordSize)) word = word << 8 | byte;
  return word;
}

}  // namespace

StringTable ParseStringTable(std::string_view bytes) {
  if (TakeBytes(bytes, kSignature.size()) != kSignature) throw Raised{kErrGeneral};

  // Groups only speed up a search. The end of the last one is the end of the lengths.
  const uint32_t groupCount = TakeWord(bytes);
  uint32_t lengthCount = 0;
  for (uint32_t group = 0; group < groupCount; ++group) lengthCount = TakeWord(bytes);
  std::string_view lengths = TakeBytes(bytes, lengthCount * kWordSize);
  TakeBytes(bytes, groupCount * kGroupValueSize);

  StringTable table;
  while (!lengths.empty()) {
    // Lengths come in pairs, key before text, so an odd number of them raises in `TakeWord`. When
    // a key comes twice, the later text stays.
    const std::string key = std::string("$$$").append(TakeBytes(bytes, TakeWord(lengths)));
    table[key] = UnitsFromBytes(TakeBytes(bytes, TakeWord(lengths)), std::endian::big);
  }
  if (!bytes.empty()) throw Raised{kErrGeneral};
  return table;
}

}  // namespace host
