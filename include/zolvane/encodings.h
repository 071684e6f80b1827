// How the host names the byte forms of a text.
#pragma once

#include "zolvane/types.h"

// UTF-16 code units, in the machine's byte order unless a format or an entry says otherwise.
using ZSUTF16 = uint16_t;

using ZSUnicodeFormat = int16_t;
inline constexpr ZSUnicodeFormat kZSUTF16BigEndian = 0;
inline constexpr ZSUnicodeFormat kZSUTF16Host = 1;
inline constexpr ZSUnicodeFormat kZSUTF8 = 2;

// No encoding is 0. An entry that is given an unknown encoding or script raises `kErrBadArgument`.
using ZSHostEncoding = int32_t;
inline constexpr ZSHostEncoding kZSEncodingPDFDoc = 1;    // "PDFDocEncoding"
inline constexpr ZSHostEncoding kZSEncodingShiftJIS = 2;  // "Shift-JIS"
inline constexpr ZSHostEncoding kZSEncodingUTF8 = 3;
inline constexpr ZSHostEncoding kZSEncodingWinANSI = 4;

// A writing system, which stands for its usual encoding.
using ZSScript = int32_t;
inline constexpr ZSScript kZSScriptNone = -1;
inline constexpr ZSScript kZSScriptRoman = 0;     // WinANSI
inline constexpr ZSScript kZSScriptJapanese = 1;  // Shift-JIS
inline constexpr ZSScript kZSScriptUnicode = 32;

enum class ZSConversionStatus : int32_t {
  Done = 0,
  Substituted = 1,  // All was converted, but some character had to be replaced.
  TooSmall = 2,
  NoMemory = 4
};
