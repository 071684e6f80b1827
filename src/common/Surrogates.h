// The pairs of 16-bit units in which UTF-16 writes a code point above U+FFFF (RFC 2781).
#pragma once

inline constexpr wchar_t kFirstHighSurrogate = 0xD800;
inline constexpr wchar_t kFirstLowSurrogate = 0xDC00;
inline constexpr wchar_t kFirstSupplementary = 0x10000;
inline constexpr wchar_t kLastCodePoint = 0x10FFFF;

// Each of the two carries ten bits.
inline constexpr int kSurrogateBits = 10;
inline constexpr wchar_t kSurrogatePayload = 0x3FF;

constexpr bool IsHighSurrogate(wchar_t unit) {
  return (unit & ~kSurrogatePayload) == kFirstHighSurrogate;
}

constexpr bool IsLowSurrogate(wchar_t unit) {
  return (unit & ~kSurrogatePayload) == kFirstLowSurrogate;
}

constexpr bool IsSurrogate(wchar_t unit) { return IsHighSurrogate(unit) || IsLowSurrogate(unit); }

constexpr wchar_t JoinSurrogates(wchar_t high, wchar_t low) {
  return kFirstSupplementary + ((high & kSurrogatePayload) << kSurrogateBits) +
         (low & kSurrogatePayload);
}

// A code point that takes a pair.
constexpr bool IsSupplementary(wchar_t codePoint) {
  return codePoint >= kFirstSupplementary && codePoint <= kLastCodePoint;
}

constexpr wchar_t HighSurrogateOf(wchar_t supplementary) {
  return kFirstHighSurrogate | (supplementary - kFirstSupplementary) >> kSurrogateBits;
}

constexpr wchar_t LowSurrogateOf(wchar_t supplementary) {
  return kFirstLowSurrogate | (supplementary & kSurrogatePayload);
}
