// The steps that read an encoding. Those that gather several elements into one keep what they have
// in a state of the caller's, so a conversion can stop and go on at any element.
#pragma once

#include <utility>

#include "common/HexDigits.h"
#include "foundation/velkunicodechain.h"
#include "foundation/velkunicodetables.h"
#include "foundation/velkunicodeutil.h"

struct VELKUnicodeUTF8State {
  uint8_t remaining = 0;
  uint32_t value = 0;
};

struct VELKUnicodeUTF16State {
  bool pending = false;
  unsigned short high = 0;
};

struct VELKUnicodePercentState {
  uint32_t remaining = 0;
  uint8_t value = 0;
};

struct VELKUnicodeBytePairState {
  bool haveFirst = false;
  uint8_t first = 0;
};

// Unless the policy throws, any byte may lead a sequence and any byte may continue one. Overlong
// forms, surrogates and values beyond Unicode pass under every policy.
template <typename Next, typename Policy = VELKUnicodeBadInputPolicyIgnore>
struct VELKUnicodeUTF8ToUCS4Encoder : VELKUnicodeStep<unsigned char, Next> {
  using VELKUnicodeStep<unsigned char, Next>::Emit;

  static void Encode(unsigned char byte, auto data) {
    VELKUnicodeUTF8State& state = data.head;
    if (state.remaining > 0) {
      if (!IsUTF8Continuation(byte)) Policy::Report();
      state.value = state.value << kContinuationBits | (byte & kContinuationPayload);
      if (--state.remaining == 0) Emit(state.value, data.tail);
    } else if (byte < kFirstNonASCII) {
      Emit(byte, data.tail);
    } else {
      state = Begin(byte);
    }
  }

 private:
  static VELKUnicodeUTF8State Begin(unsigned char lead) {
    const uint32_t length = VELKUnicodeUTF8InterpretFirstByte(lead);
    if (IsUTF8Continuation(lead) || length > kMaxUTF8Bytes) Policy::Report();
    // The value starts behind the first zero bit, and 0xFF has none.
    const uint32_t payload = lead == UINT8_MAX ? UINT8_MAX : 0x7FU >> length;
    return {static_cast<uint8_t>(length - 1), lead & payload};
  }
};

// A high surrogate that is not followed by a low one is dropped on its own: the unit after it is
// read as if it came first. A low surrogate on its own passes.
template <typename Next>
struct VELKUnicodeUTF16ToUCS4Encoder : VELKUnicodeStep<unsigned short, Next> {
  using VELKUnicodeStep<unsigned short, Next>::Emit;

  static void Encode(unsigned short unit, auto data) {
    VELKUnicodeUTF16State& state = data.head;
    if (std::exchange(state.pending, false) && IsLowSurrogate(unit)) {
      Emit(JoinSurrogates(state.high, unit), data.tail);
    } else if (IsHighSurrogate(unit)) {
      state = {true, unit};
    } else {
      Emit(unit, data.tail);
    }
  }
};

template <typename Next>
struct VELKUnicodeWinANSIToUCS4Encoder : VELKUnicodeStep<unsigned char, Next> {
  static void Encode(unsigned char byte, auto data) {
    VELKUnicodeWinANSIToUCS4Encoder::Emit(WinAnsiToCodePoint(byte), data);
  }
};

// Makes a 16-bit unit of every two bytes.
template <typename Next, std::endian kOrder>
struct VELKUnicodeBytesToUnitEncoder : VELKUnicodeStep<unsigned char, Next> {
  static void Encode(unsigned char byte, auto data) {
    VELKUnicodeBytePairState& state = data.head;
    state.haveFirst = !state.haveFirst;
    if (state.haveFirst) {
      state.first = byte;
      return;
    }
    const int unit = kOrder == std::endian::big ? state.first << 8 | byte : byte << 8 | state.first;
    VELKUnicodeBytesToUnitEncoder::Emit(unit, data.tail);
  }
};

template <typename Next>
using VELKUnicodeBigEndianUTF16OrUCS2ToHostEndianUTF16OrUCS2 =
    VELKUnicodeBytesToUnitEncoder<Next, std::endian::big>;

// Unless the policy throws, a broken escape is dropped.
template <typename Next, typename Policy = VELKUnicodeBadInputPolicyThrow>
struct VELKUnicodePercentToNoEncodingEncoder : VELKUnicodeStep<unsigned char, Next> {
  using VELKUnicodeStep<unsigned char, Next>::Emit;

  static void Encode(unsigned char byte, auto data) {
    VELKUnicodePercentState& state = data.head;
    if (state.remaining == 0) {
      if (byte == '%') {
        state = {.remaining = kPercentEscapeLength - 1};
      } else {
        Emit(byte, data.tail);
      }
    } else if (IsHexDigit(byte)) {
      state.value = static_cast<uint8_t>(state.value * 16 + HexDigitValue(byte));
      if (--state.remaining == 0) Emit(state.value, data.tail);
    } else {
      Policy::Report();
      state = {};
    }
  }
};
