/*
 * Finds characters and substrings in plain bytes, in marked big-endian text and in uint16_t units
 * of host order. FindUnit compares single units, while FindCodePoint joins surrogates first, and
 * Match tells both whether to stop at the first hit or go on to the last. A find points into the
 * given text, and null means there was none.
 */
#include <cstring>

#include "common/Surrogates.h"
#include "common/miUtils.h"

namespace {

enum class Match { First, Last };

// Takes one code point off `units`. A surrogate that ends the text stands for itself.
uint32_t TakeCodePoint(const uint16_t*& units) {
  const uint16_t first = *units++;
  // Without the test for zero, a surrogate at the end would take the terminator as its partner and
  // the search would run on behind it.
  if (!IsSurrogate(first) || *units == 0) return first;
  const uint16_t second = *units++;
  // D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
  return kFirstSupplementary + ((first - kFirstHighSurrogate) << kSurrogateBits) +
         (second - kFirstLowSurrogate);
}

// The terminator is not part of the search, so looking for 0 gives null, unlike strchr.
const uint16_t* FindCodePoint(const uint16_t* units, uint32_t codePoint, Match match) {
  const uint16_t* found = nullptr;
  while (*units != 0 && (found == nullptr || match == Match::Last)) {
    const uint16_t* start = units;
    if (TakeCodePoint(units) == codePoint) found = start;
  }
  return found;
}

const char* FindUnit(const char* text, int unit, Match match) {
  const char* found = nullptr;
  for (; BigEndianUnitAt(text) != 0; text += kUnitSize) {
    if (BigEndianUnitAt(text) != unit) continue;
    found = text;
    if (match == Match::First) break;
  }
  return found;
}

}  // namespace

const char* miStrchr(const char* text, int character) {
  return IsMarkedString(text) ? miUCSStrchr_(text, character) : std::strchr(text, character);
}

char* miStrchr(char* text, int character) {
  return const_cast<char*>(miStrchr(static_cast<const char*>(text), character));
}

const char* miStrrchr(const char* text, int character) {
  return IsMarkedString(text) ? FindUnit(text, character, Match::Last)
                              : std::strrchr(text, character);
}

char* miStrrchr(char* text, int character) { return std::strrchr(text, character); }

// Reads pairs of bytes and compares single units, where miUCSStrchr reads uint16_t values and
// compares whole code points.
const char* miUCSStrchr_(const char* text, int unit) { return FindUnit(text, unit, Match::First); }

const uint16_t* miUCSStrchr(const uint16_t* units, uint32_t codePoint) {
  return FindCodePoint(units, codePoint, Match::First);
}

uint16_t* miUCSStrchr(uint16_t* units, uint32_t codePoint) {
  return const_cast<uint16_t*>(FindCodePoint(units, codePoint, Match::First));
}

const uint16_t* miUCSStrrchr(const uint16_t* units, uint32_t codePoint) {
  return FindCodePoint(units, codePoint, Match::Last);
}

uint16_t* miUCSStrrchr(uint16_t* units, uint32_t codePoint) {
  return const_cast<uint16_t*>(FindCodePoint(units, codePoint, Match::Last));
}

const char* miStrstr(const char* text, const char* sought) { return std::strstr(text, sought); }

char* miStrstr(char* text, const char* sought) { return std::strstr(text, sought); }

const char* miUCSStrstr(const char* text, const char* sought) {
  if (!IsMarkedString(text) || !IsMarkedString(sought)) return std::strstr(text, sought);
  // The mark stands at the start of a text and would not be found further in.
  sought += kMarkSize;
  const size_t size = miUCSStrlen(sought);
  for (; BigEndianUnitAt(text) != 0; text += kUnitSize) {
    // Near the end of the text its zero unit differs from the sought one, which stops the
    // comparison there.
    if (miUCSStrncmp(text, sought, size) == 0) return text;
  }
  return nullptr;
}

int32_t miCountStr(const char* text, const char* sought) {
  const size_t length = std::strlen(sought);
  // An empty string would be found again and again without moving on.
  if (length == 0) return 0;
  int32_t count = 0;
  // Finds do not overlap and case does not matter: "aa" is counted once in "aAa".
  for (; (text = strcasestr(text, sought)) != nullptr; text += length) ++count;
  return count;
}
