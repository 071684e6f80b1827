// The "ZSExtra" table: text objects, dates and cabinets.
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

using ZSDate = struct _t_ZSDateRec*;
using ZSCab = struct _t_ZSCabinet*;

ZOLV_DECLARE_TABLE(ZSExtra);

// Every text that an entry answers is the caller's to destroy.
inline constexpr ZSExtraEntry<1, ZSText()> ZSExtra_NewText;
inline constexpr ZSExtraEntry<2, void(ZSText text)> ZSExtra_DestroyText;

// Dates: a moment together with a zone. A new one is now, in the local zone, and is the caller's to
// destroy. Setting one from a record that names no real date raises `kErrBadArgument`.
inline constexpr ZSExtraEntry<3, ZSDate()> ZSExtra_NewDate;
inline constexpr ZSExtraEntry<4, void(ZSDate date)> ZSExtra_DestroyDate;
inline constexpr ZSExtraEntry<5, void(ZSDate date, const ZSTimeRec* record)>
    ZSExtra_SetDateFromTimeRec;
inline constexpr ZSExtraEntry<6, void(ZSDate date)> ZSExtra_DateToLocalTime;
inline constexpr ZSExtraEntry<7, void(ZSDate date, ZSTimeRec* record)> ZSExtra_GetDateTimeRec;

inline constexpr ZSExtraEntry<8, void(ZSCab cabinet)> ZSExtra_DestroyCabinet;
