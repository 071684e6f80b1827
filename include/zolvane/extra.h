// The "ZSExtra" table: text objects, dates and cabinets.
#pragma once

#include "zolvane/encodings.h"
#include "zolvane/entry.h"

using ZSDate = struct _t_ZSDateRec*;
using ZSCab = struct _t_ZSCabinet*;

ZOLV_DECLARE_TABLE(ZSExtra);

// Every text that an entry answers is the caller's to destroy.
inline constexpr ZSExtraEntry<1, ZSText()> ZSExtra_NewText;
inline constexpr ZSExtraEntry<2, void(ZSText text)> ZSExtra_DestroyText;
inline constexpr ZSExtraEntry<3, ZSText(ZSConstText text)> ZSExtra_DuplicateText;
inline constexpr ZSExtraEntry<4, ZSText(int32_t value)> ZSExtra_TextFromInt32;
inline constexpr ZSExtraEntry<5, ZSText(uint32_t value)> ZSExtra_TextFromUInt32;

// Texts from bytes. A size counts bytes, and without one the bytes end at their terminator. A doc
// string is a PDF text string: PDFDocEncoding, or FE FF and big-endian UTF-16.
inline constexpr ZSExtraEntry<6, ZSText(const void* string, ZSUnicodeFormat format)>
    ZSExtra_TextFromUnicode;
inline constexpr ZSExtraEntry<7, ZSText(const void* bytes, ZSUnicodeFormat format, int32_t size)>
    ZSExtra_TextFromSizedUnicode;
inline constexpr ZSExtraEntry<8, ZSText(const char* string, ZSHostEncoding encoding)>
    ZSExtra_TextFromEncoded;
inline constexpr ZSExtraEntry<9, ZSText(const char* bytes, int32_t size, ZSHostEncoding encoding)>
    ZSExtra_TextFromSizedEncoded;
inline constexpr ZSExtraEntry<10, ZSText(const char* string, ZSScript script)>
    ZSExtra_TextFromScriptText;
inline constexpr ZSExtraEntry<11, ZSText(const char* bytes, int32_t size, ZSScript script)>
    ZSExtra_TextFromSizedScriptText;
inline constexpr ZSExtraEntry<12, ZSText(const char* string)> ZSExtra_TextFromDocString;
inline constexpr ZSExtraEntry<13, ZSText(const char* bytes, int32_t size)>
    ZSExtra_TextFromSizedDocString;
inline constexpr ZSExtraEntry<14, void(ZSText text, const void* string, ZSUnicodeFormat format)>
    ZSExtra_SetTextUnicode;
inline constexpr ZSExtraEntry<15, void(ZSText text, const void* bytes, ZSUnicodeFormat format,
                                       int32_t size)>
    ZSExtra_SetTextSizedUnicode;
inline constexpr ZSExtraEntry<16, void(ZSText text, const char* string, ZSHostEncoding encoding)>
    ZSExtra_SetTextEncoded;
inline constexpr ZSExtraEntry<17, void(ZSText text, const char* string)>
    ZSExtra_SetTextFromDocString;

// Terminated forms that the text owns, until it is changed or destroyed. A character that an
// encoding lacks becomes a question mark.
inline constexpr ZSExtraEntry<18, const ZSUTF16*(ZSConstText text)> ZSExtra_GetUnicode;
inline constexpr ZSExtraEntry<19, const char*(ZSConstText text, ZSHostEncoding encoding)>
    ZSExtra_GetEncoded;
inline constexpr ZSExtraEntry<20, const char*(ZSConstText text, ZSScript script)>
    ZSExtra_GetScriptText;

// Copies, each followed by two zero bytes. They are null when memory is short.
inline constexpr ZSExtraEntry<21, void*(ZSConstText text, ZSUnicodeFormat format)>
    ZSExtra_GetUnicodeCopy;
inline constexpr ZSExtraEntry<22, char*(ZSConstText text, ZSHostEncoding encoding)>
    ZSExtra_GetEncodedCopy;
inline constexpr ZSExtraEntry<23, char*(ZSConstText text, ZSScript script)>
    ZSExtra_GetScriptTextCopy;
// In PDFDocEncoding when that holds the text and it has no language. `size` may be null.
inline constexpr ZSExtraEntry<24, char*(ZSConstText text, int32_t* size)> ZSExtra_GetDocStringCopy;

// True for null.
inline constexpr ZSExtraEntry<25, ZSBool(ZSConstText text)> ZSExtra_IsTextEmpty;
// Below, at or above 0. The first of the two disregards case.
inline constexpr ZSExtraEntry<26, int32_t(ZSConstText a, ZSConstText b)> ZSExtra_CompareTexts;
inline constexpr ZSExtraEntry<27, int32_t(ZSConstText a, ZSConstText b)>
    ZSExtra_CompareTextsCaseSensitive;
// An encoding that holds the text, which is `preferred` if that does.
inline constexpr ZSExtraEntry<28, ZSHostEncoding(ZSConstText text, ZSHostEncoding preferred)>
    ZSExtra_GetBestEncoding;

inline constexpr ZSExtraEntry<29, void(ZSText text)> ZSExtra_MakeTextEmpty;
inline constexpr ZSExtraEntry<30, void(ZSText text, ZSConstText source)> ZSExtra_CopyText;
inline constexpr ZSExtraEntry<31, void(ZSText text, ZSConstText tail)> ZSExtra_AppendText;
// Both replace every occurrence. A null text reads as empty.
inline constexpr ZSExtraEntry<32, void(ZSText text, ZSConstText from, ZSConstText to)>
    ZSExtra_ReplaceText;
inline constexpr ZSExtraEntry<33, void(ZSText text, const char* from, ZSConstText to)>
    ZSExtra_ReplaceAscii;
// Two ASCII letters, the first in the high byte; 0 for none.
inline constexpr ZSExtraEntry<34, void(ZSText text, uint16_t code)> ZSExtra_SetLanguageCode;
inline constexpr ZSExtraEntry<35, void(ZSText text, uint16_t code)> ZSExtra_SetCountryCode;
// Makes a text fit for the dialog manager.
inline constexpr ZSExtraEntry<36, void(ZSText text)> ZSExtra_TransformTextInPlace;
// Applies one of the host's aids to localisation. Filter 0 changes nothing.
inline constexpr ZSExtraEntry<37, void(ZSText text, uint16_t filter)> ZSExtra_FilterUIText;

// Dates: a moment together with a zone. A new one is now, in the local zone, and is the caller's to
// destroy. Setting one from a record that names no real date raises `kErrBadArgument`.
inline constexpr ZSExtraEntry<38, ZSDate()> ZSExtra_NewDate;
inline constexpr ZSExtraEntry<39, void(ZSDate date)> ZSExtra_DestroyDate;
inline constexpr ZSExtraEntry<40, void(ZSDate date, const ZSTimeRec* record)>
    ZSExtra_SetDateFromTimeRec;
inline constexpr ZSExtraEntry<41, void(ZSDate date)> ZSExtra_DateToLocalTime;
inline constexpr ZSExtraEntry<42, void(ZSDate date, ZSTimeRec* record)> ZSExtra_GetDateTimeRec;

inline constexpr ZSExtraEntry<43, void(ZSCab cabinet)> ZSExtra_DestroyCabinet;
