// The steps that write an encoding. They keep no state, and drop what they cannot write; no
// encoding can write a negative value.
#pragma once

#include "common/HexDigits.h"
#include "foundation/velkunicodechain.h"
#include "foundation/velkunicodetables.h"
#include "foundation/velkunicodeutil.h"

// Writes surrogates like any other value, and of a value beyond Unicode the low 26 bits.
template <typename Next, typename Policy = VELKUnicodeBadInputPolicyASSERT>
struct VELKUnicodeUCS4ToUTF8Encoder : VELKUnicodeStep<wchar_t, Next, kMaxUTF8Bytes> {
  using VELKUnicodeStep<wchar_t, Next, kMaxUTF8Bytes>::Emit;

  static void Encode(wchar_t codePoint, auto data) {
    if (codePoint < 0) return Policy::Report();
    if (codePoint < kFirstNonASCII) return Emit(codePoint, data);

    // The lead byte has a one bit for each byte of the sequence, a zero bit, and the top bits.
    const auto length = static_cast<int>(UTF8Length(codePoint));
    int shift = (length - 1) * kContinuationBits;
    Emit(0xFF00 >> length | (codePoint >> shift & 0x7F >> length), data);
    while (shift > 0) {
      shift -= kContinuationBits;
      Emit(kContinuationMark | (codePoint >> shift & kContinuationPayload), data);
    }
  }
};

// Drops a high surrogate, which could join the unit after it into another character, but writes a
// low one.
template <typename Next, typename Policy = VELKUnicodeBadInputPolicyASSERT>
struct VELKUnicodeUCS4ToUTF16Encoder : VELKUnicodeStep<wchar_t, Next, kMaxUTF16Units> {
  using VELKUnicodeStep<wchar_t, Next, kMaxUTF16Units>::Emit;

  static void Encode(wchar_t codePoint, auto data) {
    if (codePoint < 0 || codePoint > kLastCodePoint || IsHighSurrogate(codePoint)) {
      return Policy::Report();
    }
    if (codePoint < kFirstSupplementary) return Emit(codePoint, data);
    Emit(HighSurrogateOf(codePoint), data);
    Emit(LowSurrogateOf(codePoint), data);
  }
};

template <typename Next>
using VELKUnicodeUCS4ToUTF16Encoder_IgnoresBadInput =
    VELKUnicodeUCS4ToUTF16Encoder<Next, VELKUnicodeBadInputPolicyIgnore>;

// Asks for the same room as UTF-16.
template <typename Next>
struct VELKUnicodeUCS4ToUCS2Encoder : VELKUnicodeStep<wchar_t, Next, kMaxUTF16Units> {
  static void Encode(wchar_t codePoint, auto data) {
    if (codePoint < 0 || codePoint >= kFirstSupplementary) return;
    VELKUnicodeUCS4ToUCS2Encoder::Emit(codePoint, data);
  }
};

template <typename Next>
struct VELKUnicodeUCS4ToWinANSIEncoder : VELKUnicodeStep<wchar_t, Next> {
  using VELKUnicodeStep<wchar_t, Next>::Emit;

  static void Encode(wchar_t codePoint, auto data) {
    if (const auto byte = CodePointToWinAnsi(std::bit_cast<uint32_t>(codePoint))) Emit(*byte, data);
  }
};

// Makes two bytes of a 16-bit unit.
template <typename Next, std::endian kOrder>
struct VELKUnicodeUnitToBytesEncoder
    : VELKUnicodeStep<unsigned short, Next, sizeof(unsigned short)> {
  using VELKUnicodeStep<unsigned short, Next, sizeof(unsigned short)>::Emit;

  static void Encode(unsigned short unit, auto data) {
    const auto high = static_cast<uint8_t>(unit >> 8);
    const auto low = static_cast<uint8_t>(unit);
    Emit(kOrder == std::endian::big ? high : low, data);
    Emit(kOrder == std::endian::big ? low : high, data);
  }
};

template <typename Next>
using VELKUnicodeHostEndianUTF16OrUCS2ToBigEndianUTF16OrUCS2 =
    VELKUnicodeUnitToBytesEncoder<Next, std::endian::big>;

template <typename Next>
struct VELKUnicodeNoEncodingToPercentEncoder
    : VELKUnicodeStep<unsigned char, Next, kPercentEscapeLength> {
  using VELKUnicodeStep<unsigned char, Next, kPercentEscapeLength>::Emit;

  static void Encode(unsigned char byte, auto data) {
    if (!NeedsPercentEncoding(byte)) return Emit(byte, data);
    Emit('%', data);
    Emit(UpperHexDigit(byte / 16U), data);
    Emit(UpperHexDigit(byte), data);
  }
};
