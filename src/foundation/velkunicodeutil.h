// The units of Unicode text, and facts about them that need no converter.
#pragma once

#include <bit>
#include <cstdint>

#include "common/Surrogates.h"
#include "common/UTF8Bytes.h"

static_assert(sizeof(wchar_t) == 4 && wchar_t{-1} < 0, "a wchar_t is a signed 32-bit code point");

// The most that one code point takes (RFC 2279, RFC 2781).
inline constexpr uint32_t kMaxUTF8Bytes = 6;
inline constexpr uint32_t kMaxUTF16Units = 2;

// The length of the sequence that a lead byte announces, unchecked: 1 to 8. A stray continuation
// byte announces 2.
constexpr uint32_t VELKUnicodeUTF8InterpretFirstByte(unsigned char byte) {
  if (byte < kFirstNonASCII) return 1;
  return IsUTF8Continuation(byte) ? 2 : static_cast<uint32_t>(std::countl_one(byte));
}

// The length of the shortest UTF-8 form. Five bytes are the most that the library writes.
constexpr uint32_t UTF8Length(wchar_t codePoint) {
  constexpr wchar_t kFirstOfThreeBytes = 0x800;
  constexpr wchar_t kFirstOfFiveBytes = 0x200000;
  if (codePoint < kFirstNonASCII) return 1;
  if (codePoint < kFirstOfThreeBytes) return 2;
  if (codePoint < kFirstSupplementary) return 3;
  return codePoint < kFirstOfFiveBytes ? 4 : 5;
}

// How many of the units at `text` make up its first character, or 0 when they are malformed: cut
// short, overlong, a surrogate on its own or beyond U+10FFFF. The text is not empty.
uint32_t WellFormedLength(const unsigned char* text, const unsigned char* end);
uint32_t WellFormedLength(const unsigned short* text, const unsigned short* end);

// The number of elements before the first `terminator`, but at most `max`.
template <typename Unit>
constexpr uint32_t StrLen(const Unit* text, Unit terminator, uint32_t max = UINT32_MAX) {
  uint32_t length = 0;
  while (length < max && text[length] != terminator) ++length;
  return length;
}

uint32_t StrLenW(const unsigned short* text);
uint32_t StrLenW(const unsigned short* text, uint32_t max);
uint32_t StrLenUCS4(const wchar_t* text);
