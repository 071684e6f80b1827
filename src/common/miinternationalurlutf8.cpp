#include <algorithm>
#include <bit>
#include <optional>
#include <span>

#include "common/Surrogates.h"
#include "common/UTF8Bytes.h"
#include "common/miinternationalurlinternal.h"

namespace {

constexpr int kLongestSequence = 6;
constexpr uint32_t kTwoByteMark = 0xC0;
constexpr uint32_t kThreeByteMark = 0xE0;
constexpr uint32_t kFourByteMark = 0xF0;
constexpr uint32_t kLastOneByte = 0x7F;
constexpr uint32_t kLastTwoByte = 0x7FF;
constexpr uint32_t kLastLatin1Lead = 0xC3;

uint8_t TakeByte(std::string_view& bytes) {
  const auto byte = static_cast<uint8_t>(bytes.front());
  bytes.remove_prefix(1);
  return byte;
}

// Nothing for a sequence that is malformed or cut short.
std::optional<uint32_t> TakeCharacter(std::string_view& bytes) {
  const uint8_t lead = TakeByte(bytes);
  const int size = std::countl_one(lead);
  if (size == 0) return lead;
  if (size == 1 || size > kLongestSequence) return std::nullopt;

  uint32_t character = lead & (kLastOneByte >> size);
  for (int i = 1; i < size; ++i) {
    if (bytes.empty()) return std::nullopt;
    const uint8_t next = TakeByte(bytes);
    if (!IsUTF8Continuation(next)) return std::nullopt;
    character = character << kContinuationBits | (next & kContinuationPayload);
  }
  return character;
}

// A unit, or the code point of the surrogate pair that starts there.
template <typename Unit>
uint32_t TakeCodePoint(std::span<const Unit>& units) {
  const wchar_t first = units.front();
  units = units.subspan(1);
  if (!IsHighSurrogate(first) || units.empty() || !IsLowSurrogate(units.front())) return first;
  const wchar_t second = units.front();
  units = units.subspan(1);
  return JoinSurrogates(first, second);
}

}  // namespace

ZSBool StringIsValidUTF8(const char* string) {
  std::string_view bytes = string;
  if (std::ranges::all_of(bytes, [](uint8_t byte) { return byte <= kLastOneByte; })) return false;
  while (!bytes.empty()) {
    if (!TakeCharacter(bytes)) return false;
  }
  return true;
}

ZSBool StringIsExtendedUTF8(const char* string) {
  for (std::string_view bytes = string; !bytes.empty();) {
    const uint8_t lead = TakeByte(bytes);
    if (lead <= kLastOneByte) continue;
    if (lead < kTwoByteMark || lead > kLastLatin1Lead) return true;
    if (!bytes.empty()) TakeByte(bytes);
  }
  return false;
}

template <typename Unit>
ConvertURLErrorCode ConvertUTF8ToUCS(const char* source, uint32_t count, Unit* destination,
                                     uint32_t* length) {
  ConverterOutput output(destination, length);
  for (std::string_view bytes(source, count); !bytes.empty();) {
    const std::optional<uint32_t> character = TakeCharacter(bytes);
    if (!character) return output.Refuse();
    if (sizeof(Unit) == sizeof(ZSUTF16) && IsSupplementary(*character)) {
      output.Put(static_cast<uint32_t>(HighSurrogateOf(*character)));
      output.Put(static_cast<uint32_t>(LowSurrogateOf(*character)));
    } else {
      output.Put(*character);
    }
  }
  return output.Finish();
}

template <typename Unit>
ConvertURLErrorCode ConvertUCSToUTF8(const Unit* source, uint32_t count, char* destination,
                                     uint32_t* length) {
  ConverterOutput output(destination, length);
  const auto putContinuation = [&](uint32_t bits) {
    output.Put(kContinuationMark | (bits & kContinuationPayload));
  };
  for (std::span units(source, count); !units.empty();) {
    const uint32_t character = TakeCodePoint(units);
    if (character <= kLastOneByte) {
      output.Put(character);
    } else if (character <= kLastTwoByte) {
      output.Put(kTwoByteMark | character >> kContinuationBits);
      putContinuation(character);
    } else if (character < kFirstSupplementary) {
      output.Put(kThreeByteMark | character >> 2 * kContinuationBits);
      putContinuation(character >> kContinuationBits);
      putContinuation(character);
    } else {
      output.Put(kFourByteMark | character >> 3 * kContinuationBits);
      putContinuation(character >> 2 * kContinuationBits);
      putContinuation(character >> kContinuationBits);
      putContinuation(character);
    }
  }
  return output.Finish();
}

template ConvertURLErrorCode ConvertUTF8ToUCS(const char*, uint32_t, uint8_t*, uint32_t*);
template ConvertURLErrorCode ConvertUTF8ToUCS(const char*, uint32_t, uint16_t*, uint32_t*);
template ConvertURLErrorCode ConvertUCSToUTF8(const uint8_t*, uint32_t, char*, uint32_t*);
template ConvertURLErrorCode ConvertUCSToUTF8(const uint16_t*, uint32_t, char*, uint32_t*);
