// The "CoreTool" table.
#pragma once

#include "zolvane/encodings.h"
#include "zolvane/qob.h"

ZOLV_DECLARE_TABLE(CoreTool);

inline constexpr CoreToolEntry<1, HFT(ZSAtom name, uint32_t version)> CoreTool_GetFunctionTable;

// In the local zone.
inline constexpr CoreToolEntry<2, void(ZSTimeRec* record)> CoreTool_GetCurrentTime;

// What the dictionary of a file specification says about embedded files, and how many those are.
inline constexpr CoreToolEntry<3, QobObj(QobObj spec)> CoreTool_FileSpecEmbeddedInfo;
inline constexpr CoreToolEntry<4, int16_t(QobObj info)> CoreTool_EmbeddedFileCount;

// Conversions between a host encoding and big-endian UTF-16. Sizes count bytes. Both answer the
// size of the whole result and store as much of it as fits, without a terminator. A null
// destination has no room, so it only measures. `status` may be null.
using ZSConverter = int32_t(ZSHostEncoding encoding, const void* source, int32_t size,
                            void* destination, int32_t capacity, ZSConversionStatus* status);
inline constexpr CoreToolEntry<5, ZSConverter> CoreTool_EncodingToUTF16;
inline constexpr CoreToolEntry<6, ZSConverter> CoreTool_UTF16ToEncoding;
// An encoding that holds the big-endian units.
inline constexpr CoreToolEntry<7, ZSHostEncoding(const void* units, int32_t size)>
    CoreTool_GuessEncodingOfUTF16;

// The first occurrence of one terminated string in another, or null.
inline constexpr CoreToolEntry<8, const ZSUTF16*(const ZSUTF16* string, const ZSUTF16* wanted)>
    CoreTool_FindUTF16Substring;
