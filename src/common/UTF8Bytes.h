// The bytes in which UTF-8 writes a code point beyond ASCII (RFC 2279).
#pragma once

inline constexpr wchar_t kFirstNonASCII = 0x80;

// A continuation byte carries six bits of a code point.
inline constexpr int kContinuationBits = 6;
inline constexpr unsigned char kContinuationPayload = 0x3F;
inline constexpr unsigned char kContinuationMark = 0x80;

constexpr bool IsUTF8Continuation(unsigned char byte) {
  return (byte & ~kContinuationPayload) == kContinuationMark;
}
