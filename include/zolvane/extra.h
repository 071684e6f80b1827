// The "ZSExtra" table: text objects and dates.
#pragma once

#include "zolvane/entry.h"

// UTF-16 code units, in the machine's byte order unless a format says otherwise.
using ZSUTF16 = uint16_t;

using ZSHostEncoding = int32_t;
using ZSScript = int32_t;

using ZSUnicodeFormat = int16_t;
inline constexpr ZSUnicodeFormat kZSUTF16BigEndian = 0;
inline constexpr ZSUnicodeFormat kZSUTF16Host = 1;
inline constexpr ZSUnicodeFormat kZSUTF8 = 2;

ZOLV_DECLARE_TABLE(ZSExtra);

// Every text that an entry answers is the caller's to destroy.
inline constexpr ZSExtraEntry<1, ZSText()> ZSExtra_NewText;
inline constexpr ZSExtraEntry<2, void(ZSText text)> ZSExtra_DestroyText;
