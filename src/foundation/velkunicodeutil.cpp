/*
 * Measures text: how many units its first character takes, with 0 for malformed input, and how
 * many units precede a terminator.
 */
#include "foundation/velkunicodeutil.h"

#include <algorithm>

#include "foundation/velkunicodedecoders.h"

uint32_t WellFormedLength(const unsigned char* text, const unsigned char* end) {
  const uint32_t length = VELKUnicodeUTF8InterpretFirstByte(*text);
  if (length == 1) return length;
  if (IsUTF8Continuation(*text) || end - text < static_cast<ptrdiff_t>(length)) return 0;
  if (!std::all_of(text + 1, text + length, IsUTF8Continuation)) return 0;

  // The decoder emits once, on the last byte, so a single element is enough to receive the value.
  wchar_t codePoint = 0;
  wchar_t* destination = &codePoint;
  VELKUnicodeUTF8State state;
  VELKUnicodeFeed<VELKUnicodeUTF8ToUCS4Encoder<VELKUnicodeIteratorOutputEncoder<wchar_t>>>(
      text, text + length, state, destination);
  const bool isCharacter = codePoint <= kLastCodePoint && !IsSurrogate(codePoint);
  // Comparing with the shortest form rejects overlong input: C0 80 announces 2 bytes but decodes
  // to 0, which needs 1. `UTF8Length` gives at most 5, so announced lengths of 6 to 8 fail here
  // too.
  return isCharacter && UTF8Length(codePoint) == length ? length : 0;
}

uint32_t WellFormedLength(const unsigned short* text, const unsigned short* end) {
  if (IsHighSurrogate(*text)) return end - text > 1 && IsLowSurrogate(text[1]) ? 2 : 0;
  return IsLowSurrogate(*text) ? 0 : 1;
}

uint32_t StrLenW(const unsigned short* text) { return StrLen<unsigned short>(text, 0); }

// Tests `max` before each read, so a text of `max` units needs no terminator.
uint32_t StrLenW(const unsigned short* text, uint32_t max) {
  return StrLen<unsigned short>(text, 0, max);
}

uint32_t StrLenUCS4(const wchar_t* text) { return StrLen<wchar_t>(text, 0); }
