// Resumable conversions between character sets, from buffer to buffer.
//
// A converter advances both pointers. It stops when the source is used up, or when the destination
// lacks room for the most that one element may give: 6 bytes of UTF-8, 2 units of UTF-16 or UCS-2,
// 3 bytes of percent escapes, else 1 unit. The caller then makes room and calls again with the same
// state. The `_Flush` twin ends the conversion and writes nothing; a new text needs a new state.
//
// Only the `_ThrowsOnBadInput` functions report bad input: they throw `VELKUnicodeEncoderException`
// and leave the source at the offending byte. 16-bit and 32-bit units are in the machine's order.
#pragma once

#include "foundation/velkexception.h"
#include "foundation/velkunicodedecoders.h"

// The state of a conversion that needs none.
struct VELKUnicodeNoState {};

// The functions' types. `Variables` are the counts, if there are any, and then the state.
template <typename Source, typename Unit, typename... Variables>
using VELKUnicodeConverter = void(const Source*& source, const Source* sourceEnd,
                                  Unit*& destination, Unit* destinationEnd, Variables&...);
template <typename Unit, typename... Variables>
using VELKUnicodeFlush = void(Unit*& destination, Unit* destinationEnd, Variables&...);
template <typename Source, typename... Variables>
using VELKUnicodeCounter = void(const Source*& source, const Source* sourceEnd, uint32_t& count,
                                Variables&...);
template <typename... Variables>
using VELKUnicodeCounterFlush = void(uint32_t& count, Variables&...);

// Between UTF-8, UTF-16 and UCS-4. `count` grows by the code points read.
VELKUnicodeConverter<unsigned char, unsigned short, uint32_t, VELKUnicodeUTF8State>
    VELKUnicodeConvertUTF8ToUTF16;
VELKUnicodeFlush<unsigned short, uint32_t, VELKUnicodeUTF8State>
    VELKUnicodeConvertUTF8ToUTF16_Flush;
VELKUnicodeConverter<unsigned short, unsigned char, uint32_t, VELKUnicodeUTF16State>
    VELKUnicodeConvertUTF16ToUTF8;
VELKUnicodeFlush<unsigned char, uint32_t, VELKUnicodeUTF16State>
    VELKUnicodeConvertUTF16ToUTF8_Flush;
VELKUnicodeConverter<unsigned char, wchar_t, VELKUnicodeUTF8State> VELKUnicodeConvertUTF8ToUCS4;
VELKUnicodeFlush<wchar_t, VELKUnicodeUTF8State> VELKUnicodeConvertUTF8ToUCS4_Flush;
VELKUnicodeConverter<unsigned short, wchar_t, VELKUnicodeUTF16State> VELKUnicodeConvertUTF16ToUCS4;
VELKUnicodeFlush<wchar_t, VELKUnicodeUTF16State> VELKUnicodeConvertUTF16ToUCS4_Flush;
VELKUnicodeConverter<wchar_t, unsigned char, VELKUnicodeNoState> VELKUnicodeConvertUCS4ToUTF8;
VELKUnicodeFlush<unsigned char, VELKUnicodeNoState> VELKUnicodeConvertUCS4ToUTF8_Flush;
VELKUnicodeConverter<wchar_t, unsigned char, VELKUnicodeNoState>
    VELKUnicodeConvertUCS4ToUTF8_IgnoresBadInput;
VELKUnicodeFlush<unsigned char, VELKUnicodeNoState>
    VELKUnicodeConvertUCS4ToUTF8_Flush_IgnoresBadInput;
VELKUnicodeConverter<wchar_t, unsigned short, VELKUnicodeNoState> VELKUnicodeConvertUCS4ToUTF16;
VELKUnicodeFlush<unsigned short, VELKUnicodeNoState> VELKUnicodeConvertUCS4ToUTF16_Flush;
VELKUnicodeConverter<wchar_t, unsigned short, VELKUnicodeNoState>
    VELKUnicodeConvertUCS4ToUTF16_IgnoresBadInput;
VELKUnicodeFlush<unsigned short, VELKUnicodeNoState>
    VELKUnicodeConvertUCS4ToUTF16_Flush_IgnoresBadInput;

// UCS-2, in which every unit is a code point. One above U+FFFF is counted but not written.
VELKUnicodeConverter<unsigned short, unsigned char, VELKUnicodeNoState>
    VELKUnicodeConvertUCS2ToUTF8;
VELKUnicodeFlush<unsigned char, VELKUnicodeNoState> VELKUnicodeConvertUCS2ToUTF8_Flush;
VELKUnicodeConverter<unsigned short, unsigned short, VELKUnicodeNoState>
    VELKUnicodeConvertUCS2ToUTF16;
VELKUnicodeFlush<unsigned short, VELKUnicodeNoState> VELKUnicodeConvertUCS2ToUTF16_Flush;
VELKUnicodeConverter<unsigned short, unsigned short, VELKUnicodeNoState>
    VELKUnicodeConvertUCS2ToUTF16_IgnoresBadInput;
VELKUnicodeFlush<unsigned short, VELKUnicodeNoState>
    VELKUnicodeConvertUCS2ToUTF16_Flush_IgnoresBadInput;
VELKUnicodeConverter<unsigned char, unsigned char, VELKUnicodeBytePairState>
    VELKUnicodeConvertBigEndianUCS2ToUTF8;
VELKUnicodeFlush<unsigned char, VELKUnicodeBytePairState>
    VELKUnicodeConvertBigEndianUCS2ToUTF8_Flush;
VELKUnicodeConverter<unsigned char, unsigned short, uint32_t, VELKUnicodeUTF8State>
    VELKUnicodeConvertUTF8ToUCS2;
VELKUnicodeFlush<unsigned short, uint32_t, VELKUnicodeUTF8State> VELKUnicodeConvertUTF8ToUCS2_Flush;
VELKUnicodeConverter<unsigned short, unsigned short, uint32_t, VELKUnicodeUTF16State>
    VELKUnicodeConvertUTF16ToUCS2;
VELKUnicodeFlush<unsigned short, uint32_t, VELKUnicodeUTF16State>
    VELKUnicodeConvertUTF16ToUCS2_Flush;

// WinANSI. A code point that it lacks is dropped.
VELKUnicodeConverter<unsigned char, unsigned char, VELKUnicodeNoState>
    VELKUnicodeConvertWinANSIToUTF8;
VELKUnicodeFlush<unsigned char, VELKUnicodeNoState> VELKUnicodeConvertWinANSIToUTF8_Flush;
VELKUnicodeConverter<unsigned char, unsigned short, VELKUnicodeNoState>
    VELKUnicodeConvertWinANSIToUTF16;
VELKUnicodeFlush<unsigned short, VELKUnicodeNoState> VELKUnicodeConvertWinANSIToUTF16_Flush;
VELKUnicodeConverter<unsigned char, unsigned char, VELKUnicodeUTF8State>
    VELKUnicodeConvertUTF8ToWinANSI;
VELKUnicodeFlush<unsigned char, VELKUnicodeUTF8State> VELKUnicodeConvertUTF8ToWinANSI_Flush;

// "NoEncoding" is Latin-1. A code point that it lacks gives its low eight bits.
VELKUnicodeConverter<unsigned char, unsigned char, VELKUnicodeNoState>
    VELKUnicodeConvertNoEncodingToUTF8;
VELKUnicodeFlush<unsigned char, VELKUnicodeNoState> VELKUnicodeConvertNoEncodingToUTF8_Flush;
VELKUnicodeConverter<unsigned char, unsigned short, VELKUnicodeNoState>
    VELKUnicodeConvertNoEncodingToUTF16;
VELKUnicodeFlush<unsigned short, VELKUnicodeNoState> VELKUnicodeConvertNoEncodingToUTF16_Flush;
VELKUnicodeConverter<unsigned char, unsigned char, VELKUnicodeUTF8State>
    VELKUnicodeConvertUTF8ToNoEncoding;
VELKUnicodeFlush<unsigned char, VELKUnicodeUTF8State> VELKUnicodeConvertUTF8ToNoEncoding_Flush;

// Percent escapes. Unescaping throws at a byte that should be a hexadecimal digit; its flush throws
// on an unfinished escape, if the destination has room for the byte.
VELKUnicodeConverter<unsigned char, unsigned char, VELKUnicodeNoState>
    VELKUnicodeConvertNoEncodingToPercent;
VELKUnicodeFlush<unsigned char, VELKUnicodeNoState> VELKUnicodeConvertNoEncodingToPercent_Flush;
VELKUnicodeConverter<unsigned char, unsigned char, VELKUnicodePercentState>
    VELKUnicodeConvertPercentToNoEncoding_ThrowsOnBadInput;
VELKUnicodeFlush<unsigned char, VELKUnicodePercentState>
    VELKUnicodeConvertPercentToNoEncoding_Flush_ThrowsOnBadInput;

// These add the code points of the source to `count`.
VELKUnicodeCounter<unsigned char, VELKUnicodeUTF8State> VELKUnicodeCountUTF8Characters;
VELKUnicodeCounterFlush<VELKUnicodeUTF8State> VELKUnicodeCountUTF8Characters_Flush;
VELKUnicodeCounter<unsigned short, VELKUnicodeUTF16State> VELKUnicodeCountUTF16Characters;
VELKUnicodeCounterFlush<VELKUnicodeUTF16State> VELKUnicodeCountUTF16Characters_Flush;

// Throws at a misplaced or missing continuation byte, at 0xFE and 0xFF, and on flushing half a
// sequence.
VELKUnicodeCounter<unsigned char, VELKUnicodeUTF8State>
    VELKUnicodeCountUTF8Characters_ThrowsOnBadInput;
VELKUnicodeCounterFlush<VELKUnicodeUTF8State> VELKUnicodeCountUTF8Characters_Flush_ThrowsOnBadInput;

// Also raises the caller's `wchar_t` to the largest code point.
VELKUnicodeCounter<unsigned char, wchar_t, VELKUnicodeUTF8State>
    VELKUnicodeMaximumCountUTF8Characters;
VELKUnicodeCounterFlush<wchar_t, VELKUnicodeUTF8State> VELKUnicodeMaximumCountUTF8Characters_Flush;
