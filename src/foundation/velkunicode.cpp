#include "foundation/velkunicode.h"

#include "foundation/velkunicodeencoders.h"

namespace {

using Byte = unsigned char;
using Unit = unsigned short;

using NoState = VELKUnicodeNoState;
using UTF8State = VELKUnicodeUTF8State;
using UTF16State = VELKUnicodeUTF16State;
using BytePairState = VELKUnicodeBytePairState;
using PercentState = VELKUnicodePercentState;
using Throw = VELKUnicodeBadInputPolicyThrow;

template <typename Next>
using FromUTF8 = VELKUnicodeUTF8ToUCS4Encoder<Next>;
template <typename Next>
using FromUTF16 = VELKUnicodeUTF16ToUCS4Encoder<Next>;
template <typename Next>
using FromWinANSI = VELKUnicodeWinANSIToUCS4Encoder<Next>;
template <typename Next>
using FromBigEndian = VELKUnicodeBigEndianUTF16OrUCS2ToHostEndianUTF16OrUCS2<Next>;
template <typename Next>
using FromPercent = VELKUnicodePercentToNoEncodingEncoder<Next>;
template <typename Next>
using Cast = VELKUnicodeCastEncoder<Next>;
template <typename Next>
using Counter = VELKUnicodeCounterEncoder<Next>;
template <typename Element>
using Output = VELKUnicodeIteratorOutputEncoder<Element>;

using ToUTF8 = VELKUnicodeUCS4ToUTF8Encoder<Output<Byte>>;
using ToUTF8Ignoring = VELKUnicodeUCS4ToUTF8Encoder<Output<Byte>, VELKUnicodeBadInputPolicyIgnore>;
using ToUTF16 = VELKUnicodeUCS4ToUTF16Encoder<Output<Unit>>;
using ToUTF16Ignoring = VELKUnicodeUCS4ToUTF16Encoder_IgnoresBadInput<Output<Unit>>;
using ToUCS2 = VELKUnicodeUCS4ToUCS2Encoder<Output<Unit>>;
using ToWinANSI = VELKUnicodeUCS4ToWinANSIEncoder<Output<Byte>>;
using ToPercent = VELKUnicodeNoEncodingToPercentEncoder<Output<Byte>>;
using ToCount = Counter<VELKUnicodeNULLEncoder>;

}  // namespace

void VELKUnicodeBadInputPolicyThrow::Report() { throw VELKUnicodeEncoderException(); }

void VELKUnicodeConvertUTF8ToUTF16(const Byte*& from, const Byte* fromEnd, Unit*& to, Unit* toEnd,
                                   uint32_t& count, UTF8State& state) {
  VELKUnicodeConvert<FromUTF8<Counter<ToUTF16>>>(from, fromEnd, to, toEnd, state, count);
}
void VELKUnicodeConvertUTF8ToUTF16_Flush(Unit*&, Unit*, uint32_t&, UTF8State&) {}

void VELKUnicodeConvertUTF16ToUTF8(const Unit*& from, const Unit* fromEnd, Byte*& to, Byte* toEnd,
                                   uint32_t& count, UTF16State& state) {
  VELKUnicodeConvert<FromUTF16<Counter<ToUTF8>>>(from, fromEnd, to, toEnd, state, count);
}
void VELKUnicodeConvertUTF16ToUTF8_Flush(Byte*&, Byte*, uint32_t&, UTF16State&) {}

void VELKUnicodeConvertUTF8ToUCS4(const Byte*& from, const Byte* fromEnd, wchar_t*& to,
                                  wchar_t* toEnd, UTF8State& state) {
  VELKUnicodeConvert<FromUTF8<Output<wchar_t>>>(from, fromEnd, to, toEnd, state);
}
void VELKUnicodeConvertUTF8ToUCS4_Flush(wchar_t*&, wchar_t*, UTF8State&) {}

void VELKUnicodeConvertUTF16ToUCS4(const Unit*& from, const Unit* fromEnd, wchar_t*& to,
                                   wchar_t* toEnd, UTF16State& state) {
  VELKUnicodeConvert<FromUTF16<Output<wchar_t>>>(from, fromEnd, to, toEnd, state);
}
void VELKUnicodeConvertUTF16ToUCS4_Flush(wchar_t*&, wchar_t*, UTF16State&) {}

void VELKUnicodeConvertUCS4ToUTF8(const wchar_t*& from, const wchar_t* fromEnd, Byte*& to,
                                  Byte* toEnd, NoState&) {
  VELKUnicodeConvert<ToUTF8>(from, fromEnd, to, toEnd);
}
void VELKUnicodeConvertUCS4ToUTF8_Flush(Byte*&, Byte*, NoState&) {}

void VELKUnicodeConvertUCS4ToUTF8_IgnoresBadInput(const wchar_t*& from, const wchar_t* fromEnd,
                                                  Byte*& to, Byte* toEnd, NoState&) {
  VELKUnicodeConvert<ToUTF8Ignoring>(from, fromEnd, to, toEnd);
}
void VELKUnicodeConvertUCS4ToUTF8_Flush_IgnoresBadInput(Byte*&, Byte*, NoState&) {}

void VELKUnicodeConvertUCS4ToUTF16(const wchar_t*& from, const wchar_t* fromEnd, Unit*& to,
                                   Unit* toEnd, NoState&) {
  VELKUnicodeConvert<ToUTF16>(from, fromEnd, to, toEnd);
}
void VELKUnicodeConvertUCS4ToUTF16_Flush(Unit*&, Unit*, NoState&) {}

void VELKUnicodeConvertUCS4ToUTF16_IgnoresBadInput(const wchar_t*& from, const wchar_t* fromEnd,
                                                   Unit*& to, Unit* toEnd, NoState&) {
  VELKUnicodeConvert<ToUTF16Ignoring>(from, fromEnd, to, toEnd);
}
void VELKUnicodeConvertUCS4ToUTF16_Flush_IgnoresBadInput(Unit*&, Unit*, NoState&) {}

void VELKUnicodeConvertUCS2ToUTF8(const Unit*& from, const Unit* fromEnd, Byte*& to, Byte* toEnd,
                                  NoState&) {
  VELKUnicodeConvert<Cast<ToUTF8>>(from, fromEnd, to, toEnd);
}
void VELKUnicodeConvertUCS2ToUTF8_Flush(Byte*&, Byte*, NoState&) {}

void VELKUnicodeConvertUCS2ToUTF16(const Unit*& from, const Unit* fromEnd, Unit*& to, Unit* toEnd,
                                   NoState&) {
  VELKUnicodeConvert<Cast<ToUTF16>>(from, fromEnd, to, toEnd);
}
void VELKUnicodeConvertUCS2ToUTF16_Flush(Unit*&, Unit*, NoState&) {}

void VELKUnicodeConvertUCS2ToUTF16_IgnoresBadInput(const Unit*& from, const Unit* fromEnd,
                                                   Unit*& to, Unit* toEnd, NoState&) {
  VELKUnicodeConvert<Cast<ToUTF16Ignoring>>(from, fromEnd, to, toEnd);
}
void VELKUnicodeConvertUCS2ToUTF16_Flush_IgnoresBadInput(Unit*&, Unit*, NoState&) {}

void VELKUnicodeConvertBigEndianUCS2ToUTF8(const Byte*& from, const Byte* fromEnd, Byte*& to,
                                           Byte* toEnd, BytePairState& state) {
  VELKUnicodeConvert<FromBigEndian<Cast<ToUTF8>>>(from, fromEnd, to, toEnd, state);
}
void VELKUnicodeConvertBigEndianUCS2ToUTF8_Flush(Byte*&, Byte*, BytePairState&) {}

void VELKUnicodeConvertUTF8ToUCS2(const Byte*& from, const Byte* fromEnd, Unit*& to, Unit* toEnd,
                                  uint32_t& count, UTF8State& state) {
  VELKUnicodeConvert<FromUTF8<Counter<ToUCS2>>>(from, fromEnd, to, toEnd, state, count);
}
void VELKUnicodeConvertUTF8ToUCS2_Flush(Unit*&, Unit*, uint32_t&, UTF8State&) {}

void VELKUnicodeConvertUTF16ToUCS2(const Unit*& from, const Unit* fromEnd, Unit*& to, Unit* toEnd,
                                   uint32_t& count, UTF16State& state) {
  VELKUnicodeConvert<FromUTF16<Counter<ToUCS2>>>(from, fromEnd, to, toEnd, state, count);
}
void VELKUnicodeConvertUTF16ToUCS2_Flush(Unit*&, Unit*, uint32_t&, UTF16State&) {}

void VELKUnicodeConvertWinANSIToUTF8(const Byte*& from, const Byte* fromEnd, Byte*& to, Byte* toEnd,
                                     NoState&) {
  VELKUnicodeConvert<FromWinANSI<ToUTF8>>(from, fromEnd, to, toEnd);
}
void VELKUnicodeConvertWinANSIToUTF8_Flush(Byte*&, Byte*, NoState&) {}

void VELKUnicodeConvertWinANSIToUTF16(const Byte*& from, const Byte* fromEnd, Unit*& to,
                                      Unit* toEnd, NoState&) {
  VELKUnicodeConvert<FromWinANSI<ToUTF16>>(from, fromEnd, to, toEnd);
}
void VELKUnicodeConvertWinANSIToUTF16_Flush(Unit*&, Unit*, NoState&) {}

void VELKUnicodeConvertUTF8ToWinANSI(const Byte*& from, const Byte* fromEnd, Byte*& to, Byte* toEnd,
                                     UTF8State& state) {
  VELKUnicodeConvert<FromUTF8<ToWinANSI>>(from, fromEnd, to, toEnd, state);
}
void VELKUnicodeConvertUTF8ToWinANSI_Flush(Byte*&, Byte*, UTF8State&) {}

void VELKUnicodeConvertNoEncodingToUTF8(const Byte*& from, const Byte* fromEnd, Byte*& to,
                                        Byte* toEnd, NoState&) {
  VELKUnicodeConvert<Cast<ToUTF8>>(from, fromEnd, to, toEnd);
}
void VELKUnicodeConvertNoEncodingToUTF8_Flush(Byte*&, Byte*, NoState&) {}

void VELKUnicodeConvertNoEncodingToUTF16(const Byte*& from, const Byte* fromEnd, Unit*& to,
                                         Unit* toEnd, NoState&) {
  VELKUnicodeConvert<Cast<ToUTF16>>(from, fromEnd, to, toEnd);
}
void VELKUnicodeConvertNoEncodingToUTF16_Flush(Unit*&, Unit*, NoState&) {}

void VELKUnicodeConvertUTF8ToNoEncoding(const Byte*& from, const Byte* fromEnd, Byte*& to,
                                        Byte* toEnd, UTF8State& state) {
  VELKUnicodeConvert<FromUTF8<Cast<Output<Byte>>>>(from, fromEnd, to, toEnd, state);
}
void VELKUnicodeConvertUTF8ToNoEncoding_Flush(Byte*&, Byte*, UTF8State&) {}

void VELKUnicodeConvertNoEncodingToPercent(const Byte*& from, const Byte* fromEnd, Byte*& to,
                                           Byte* toEnd, NoState&) {
  VELKUnicodeConvert<ToPercent>(from, fromEnd, to, toEnd);
}
void VELKUnicodeConvertNoEncodingToPercent_Flush(Byte*&, Byte*, NoState&) {}

void VELKUnicodeConvertPercentToNoEncoding_ThrowsOnBadInput(const Byte*& from, const Byte* fromEnd,
                                                            Byte*& to, Byte* toEnd,
                                                            PercentState& state) {
  VELKUnicodeConvert<FromPercent<Output<Byte>>>(from, fromEnd, to, toEnd, state);
}
void VELKUnicodeConvertPercentToNoEncoding_Flush_ThrowsOnBadInput(Byte*& to, Byte* toEnd,
                                                                  PercentState& state) {
  if (state.remaining > 0 && to < toEnd) Throw::Report();
}

void VELKUnicodeCountUTF8Characters(const Byte*& from, const Byte* fromEnd, uint32_t& count,
                                    UTF8State& state) {
  VELKUnicodeFeed<FromUTF8<ToCount>>(from, fromEnd, state, count);
}
void VELKUnicodeCountUTF8Characters_Flush(uint32_t&, UTF8State&) {}

void VELKUnicodeCountUTF16Characters(const Unit*& from, const Unit* fromEnd, uint32_t& count,
                                     UTF16State& state) {
  VELKUnicodeFeed<FromUTF16<ToCount>>(from, fromEnd, state, count);
}
void VELKUnicodeCountUTF16Characters_Flush(uint32_t&, UTF16State&) {}

void VELKUnicodeCountUTF8Characters_ThrowsOnBadInput(const Byte*& from, const Byte* fromEnd,
                                                     uint32_t& count, UTF8State& state) {
  VELKUnicodeFeed<VELKUnicodeUTF8ToUCS4Encoder<ToCount, Throw>>(from, fromEnd, state, count);
}
void VELKUnicodeCountUTF8Characters_Flush_ThrowsOnBadInput(uint32_t&, UTF8State& state) {
  if (state.remaining > 0) Throw::Report();
}

void VELKUnicodeMaximumCountUTF8Characters(const Byte*& from, const Byte* fromEnd, uint32_t& count,
                                           wchar_t& maximum, UTF8State& state) {
  VELKUnicodeFeed<FromUTF8<VELKUnicodeMaximumEncoder<ToCount>>>(from, fromEnd, state, maximum,
                                                                count);
}
void VELKUnicodeMaximumCountUTF8Characters_Flush(uint32_t&, wchar_t&, UTF8State&) {}
